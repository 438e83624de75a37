// Behaviour every store backend must share: typed round trips, fallbacks for
// missing keys and for keys of another kind.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "engine/store/KeyValueStore.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/desktop/SqliteStore.h"
#include "store/StoreCases.h"
#include "store/TempDir.h"

namespace engine {
namespace {

using namespace std::string_literals;

// Runs one set of tests on the memory store and the SQLite store, so both must answer alike
// through the KeyValueStore interface. Each row of the backend table pairs a name with a function
// that opens a store. gtest hands a row to the fixture, which opens a new store for each test, in
// a temporary folder where the backend needs a file.
struct Backend {
  const char* name;
  std::function<std::unique_ptr<KeyValueStore>(const TempDir&)> open;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of Backend;
// failures then show the name instead of raw bytes.
void PrintTo(const Backend& backend, std::ostream* out) { *out << backend.name; }

const Backend kBackends[] = {
    {"Memory", [](const TempDir&) { return std::make_unique<MemoryStore>(); }},
    {"Sqlite",
     [](const TempDir& dir) { return std::make_unique<SqliteStore>(dir.File("store.db")); }},
};

class KeyValueStoreTest : public testing::TestWithParam<Backend> {
 protected:
  TempDir dir_;
  // Must follow dir_: the initializer uses the folder, and reverse destruction closes the store
  // before the folder is removed.
  std::unique_ptr<KeyValueStore> store_ = GetParam().open(dir_);
};

TEST_P(KeyValueStoreTest, EachKindReadsBackOnlyAsItsOwnKind) {
  for (const ValueCase& c : kValues) {
    SCOPED_TRACE(c.name);
    Set(*store_, c.name, c.value);
    ExpectHolds(*store_, c.name, c.value);
  }
}

TEST_P(KeyValueStoreTest, MissingKeyReadsAsFallbackOrZero) {
  EXPECT_FALSE(store_->HasKey("missing"));
  EXPECT_EQ(store_->GetInt("missing"), 0);
  EXPECT_EQ(store_->GetFloat("missing"), 0.0f);
  EXPECT_EQ(store_->GetString("missing"), "");
  EXPECT_EQ(store_->GetInt("missing", 7), 7);
  EXPECT_EQ(store_->GetFloat("missing", 2.5f), 2.5f);
  EXPECT_EQ(store_->GetString("missing", "x"), "x");
}

TEST_P(KeyValueStoreTest, SetReplacesValueAndKind) {
  store_->SetInt("coins", 10);
  store_->SetInt("coins", 11);
  ExpectHolds(*store_, "coins", 11);
  store_->SetString("coins", "eleven");
  // ExpectHolds asks through the other getters too, so a leftover int 11 would show up here in
  // place of the fallback -12345.
  ExpectHolds(*store_, "coins", "eleven"s);
  store_->SetFloat("coins", 11.5f);
  ExpectHolds(*store_, "coins", 11.5f);
}

TEST_P(KeyValueStoreTest, KeysAreExactAndIndependent) {
  store_->SetInt("Level", 1);
  store_->SetInt("level", 2);
  store_->SetInt("", 3);
  EXPECT_EQ(store_->GetInt("Level"), 1);
  EXPECT_EQ(store_->GetInt("level"), 2);
  EXPECT_EQ(store_->GetInt(""), 3);
  EXPECT_FALSE(store_->HasKey("level "));
}

TEST_P(KeyValueStoreTest, ValuesStayAfterSave) {
  for (const ValueCase& c : kValues) Set(*store_, c.name, c.value);
  store_->Save();
  // With no change since the first save, a second one must leave the values as they are.
  store_->Save();
  for (const ValueCase& c : kValues) {
    SCOPED_TRACE(c.name);
    ExpectHolds(*store_, c.name, c.value);
  }
}

INSTANTIATE_TEST_SUITE_P(Backends, KeyValueStoreTest, testing::ValuesIn(kBackends),
                         [](const testing::TestParamInfo<Backend>& info) {
                           // Becomes part of the test name, so backend names must keep to letters,
                           // digits and underscores.
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace engine

// The store over text storage (the browser's backend, with its storage faked):
// what a second visit reads back, what Save writes, and how it copes with
// damaged entries and a storage that refuses.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/TextStore.h"
#include "store/FakeTextStorage.h"
#include "store/StoreCases.h"

namespace engine {
namespace {

// Runs the store on a fake storage whose contents live in the fixture, outside any store, so
// opening another store on the same state plays the next visit. Tests plant entries or switch on a
// failure in that state, act through the store, then read back the raw texts and the count of
// writes. Setters mark keys as changed and Save writes them out; a refused write stays pending. A
// log sink collects messages during each test.
constexpr const char* kPrefix = "harvester/";

class TextStoreTest : public testing::Test {
 protected:
  void SetUp() override {
    // The sink captures this, so TearDown has to remove it before the fixture and its log_ are
    // destroyed.
    sink_ = Log::AddSink([this](LogLevel, const std::string& line) { log_.push_back(line); });
  }
  void TearDown() override { Log::RemoveSink(sink_); }

  std::unique_ptr<TextStore> Open() {
    // The fake keeps a reference to state_, so a store must not outlive the fixture, while the
    // entries outlive each store.
    return std::make_unique<TextStore>(std::make_unique<FakeTextStorage>(state_), kPrefix);
  }
  bool Logged(const std::string& part) const {
    for (const std::string& line : log_)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }

  FakeStorageState state_;
  std::vector<std::string> log_;
  int sink_ = 0;
};

TEST_F(TextStoreTest, SavedValuesOfEveryKindSurviveTheNextVisit) {
  {
    auto store = Open();
    ASSERT_TRUE(store->isPersistent());
    for (const ValueCase& c : kValues) Set(*store, c.name, c.value);
    store->Save();
  }
  // Counts keys or texts that were not valid UTF-8 or held a NUL; the cases include a string with
  // one.
  EXPECT_EQ(state_.badTexts, 0);
  auto again = Open();
  for (const ValueCase& c : kValues) {
    SCOPED_TRACE(c.name);
    ExpectHolds(*again, c.name, c.value);
  }
}

TEST_F(TextStoreTest, KeysAreNamespacedAndOtherEntriesAreLeftAlone) {
  state_.entries["other-app/coins"] = "i:7";
  state_.entries["coins"] = "i:8";
  auto store = Open();
  // The bare "coins" entry lacks the prefix, so the store must not take it for its own.
  EXPECT_FALSE(store->HasKey("coins"));
  store->SetInt("coins", 3);
  store->Save();
  EXPECT_EQ(state_.entries["harvester/coins"], "i:3");
  EXPECT_EQ(state_.entries["other-app/coins"], "i:7");
  EXPECT_EQ(state_.entries["coins"], "i:8");
}

TEST_F(TextStoreTest, NothingIsDurableBeforeSave) {
  auto store = Open();
  store->SetInt("coins", 5);
  EXPECT_TRUE(state_.entries.empty());
  // A second store sees only what is in the storage, not the pending 5 of the first.
  EXPECT_FALSE(Open()->HasKey("coins"));
  store->Save();
  EXPECT_EQ(Open()->GetInt("coins"), 5);
}

TEST_F(TextStoreTest, SaveWritesOnlyChangedKeys) {
  auto store = Open();
  store->SetInt("coins", 1);
  store->SetInt("gems", 2);
  store->Save();
  EXPECT_EQ(state_.writes, 2);
  store->Save();
  EXPECT_EQ(state_.writes, 2);
  store->SetInt("coins", 1);  // the same value again is no change
  store->SetInt("gems", 3);
  // Only gems counts: coins was set to the 1 it already held.
  EXPECT_EQ(store->dirtyCount(), 1);
  store->Save();
  EXPECT_EQ(state_.writes, 3);
  EXPECT_EQ(state_.entries["harvester/gems"], "i:3");
}

TEST_F(TextStoreTest, AKindChangeWithTheSameBitsIsStillWritten) {
  auto store = Open();
  store->SetInt("value", 0);
  store->Save();
  // Int 0 and float 0.0 have the same bits, so a change check on bits alone would skip this write.
  store->SetFloat("value", 0.0f);
  store->Save();
  EXPECT_EQ(state_.entries["harvester/value"], "f:0");
  // 0.0 == -0.0 is true in C++, so comparing floats with == would miss this change.
  store->SetFloat("value", -0.0f);
  store->Save();
  EXPECT_EQ(state_.entries["harvester/value"], "f:-0");
}

TEST_F(TextStoreTest, DamagedEntriesAreLoggedAndIgnored) {
  state_.entries["harvester/coins"] = "i:12x";
  state_.entries["harvester/name"] = "plain text";
  state_.entries["harvester/speed"] = "f:2.5";
  auto store = Open();
  EXPECT_FALSE(store->HasKey("coins"));
  EXPECT_EQ(store->GetInt("coins", -1), -1);
  EXPECT_FALSE(store->HasKey("name"));
  EXPECT_FLOAT_EQ(store->GetFloat("speed"), 2.5f);
  EXPECT_TRUE(Logged("harvester/coins"));
  EXPECT_TRUE(Logged("harvester/name"));
  store->SetInt("coins", 4);  // the next save repairs the entry
  store->Save();
  EXPECT_EQ(Open()->GetInt("coins"), 4);
}

TEST_F(TextStoreTest, RefusedWritesStayDirtyAndAreTriedAgain) {
  auto store = Open();
  store->SetInt("coins", 9);
  state_.full = true;
  store->Save();
  store->Save();
  // Two failed saves leave one dirty key, since it is the key that is counted and not the
  // attempts.
  EXPECT_EQ(store->dirtyCount(), 1);
  EXPECT_EQ(store->GetInt("coins"), 9);
  EXPECT_TRUE(Logged("refused 1 value"));
  state_.full = false;
  store->Save();
  EXPECT_EQ(store->dirtyCount(), 0);
  EXPECT_EQ(state_.entries["harvester/coins"], "i:9");
  EXPECT_TRUE(Logged("saving works again"));
}

TEST_F(TextStoreTest, AnUnreadableStorageIsNeverOverwritten) {
  state_.entries["harvester/coins"] = "i:500";
  state_.unreadable = true;
  auto store = Open();
  EXPECT_FALSE(store->isPersistent());
  EXPECT_TRUE(Logged("cannot be read"));
  // The fake would accept this write, as only reading is switched off. The zero writes below
  // therefore show that the store itself held back, which keeps the 500 it could not load.
  store->SetInt("coins", 0);
  store->Save();
  EXPECT_EQ(store->GetInt("coins"), 0);
  EXPECT_EQ(state_.entries["harvester/coins"], "i:500");
  EXPECT_EQ(state_.writes, 0);
}

}  // namespace
}  // namespace engine

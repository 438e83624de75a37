// A store file that is damaged or not a database at all: the game must say so,
// keep the bytes aside untouched and carry on with an empty store.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/desktop/SqliteStore.h"
#include "store/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A real store file with its table pages overwritten: the header still says
// "SQLite format 3", so only a page check finds the damage.
void WriteDamagedDatabase(const std::string& path) {
  {
    // The block closes the store before its file is read and overwritten below.
    SqliteStore store(path);
    // 200 values of 100 bytes come to some 20,000 bytes, enough to pass the three pages of 4096
    // that the check below asks for.
    for (int i = 0; i < 200; ++i) store.SetString("key" + std::to_string(i), std::string(100, 'v'));
    store.Save();
  }
  std::string bytes = ReadBytes(path);
  ASSERT_GT(bytes.size(), 3 * 4096u);
  // Starts after the first 4096 bytes, which hold the header, and fills the next two pages.
  for (size_t i = 4096; i < 3 * 4096; ++i) bytes[i] = '\xff';
  WriteBytes(path, bytes);
}

struct CorruptCase {
  const char* name;
  std::function<void(const std::string& path)> write;
};

// GoogleTest calls this to show a case by its name in messages.
void PrintTo(const CorruptCase& c, std::ostream* out) { *out << c.name; }

const CorruptCase kCases[] = {
    {"text", [](const std::string& path) { WriteBytes(path, "this is not a database\n"); }},
    {"one byte", [](const std::string& path) { WriteBytes(path, "x"); }},
    {"page of noise",
     [](const std::string& path) {
       // Looks random but is the same on each run: the first byte is 13, the second (7919 + 13) %
       // 251 = 151.
       std::string noise(4096, '\0');
       for (size_t i = 0; i < noise.size(); ++i)
         noise[i] = static_cast<char>((i * 7919 + 13) % 251);
       WriteBytes(path, noise);
     }},
    {"damaged pages", WriteDamagedDatabase},
};

class CorruptStoreFileTest : public testing::TestWithParam<CorruptCase> {
 protected:
  // Must stand before path_, which is built from it: members are initialised in the order they are
  // declared.
  TempDir dir_;
  std::string path_ = dir_.File("store.db");
};

TEST_P(CorruptStoreFileTest, IsReportedMovedAsideIntactAndReplacedByAnEmptyStore) {
  GetParam().write(path_);
  // Read before the store opens the file, so that the copy set aside can be compared byte for
  // byte.
  const std::string original = ReadBytes(path_);
  {
    // In place before the store is made, because the damage is reported while opening.
    ScopedLogCapture log;
    SqliteStore store(path_);
    EXPECT_TRUE(log.Contains("store file " + path_ + " is corrupt or not a database"))
        << log.text();
    EXPECT_TRUE(log.Contains("moved it to " + path_ + ".corrupt-1")) << log.text();
    EXPECT_TRUE(store.isPersistent());
    EXPECT_FALSE(store.HasKey("key0"));
    store.SetInt("coins", 9);
    store.Save();
  }
  // Checked after the new store has saved and closed, so its writing must not have touched the
  // copy.
  EXPECT_EQ(ReadBytes(path_ + ".corrupt-1"), original);
  EXPECT_EQ(SqliteStore::IntegrityCheck(path_), "ok");
  SqliteStore reopened(path_);
  EXPECT_EQ(reopened.GetInt("coins"), 9);
}

INSTANTIATE_TEST_SUITE_P(Files, CorruptStoreFileTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<CorruptCase>& info) {
                           std::string name = info.param.name;
                           // GoogleTest allows no spaces in test names, so "page of noise" becomes
                           // "page_of_noise".
                           for (char& c : name) c = c == ' ' ? '_' : c;
                           return name;
                         });

TEST(CorruptStoreFile, EarlierCopiesAreNeverOverwritten) {
  TempDir dir;
  const std::string path = dir.File("store.db");
  WriteBytes(path + ".corrupt-1", "first");
  // Number 2 has just a side file and no main file, yet it counts as taken. Moving the store there
  // would mix it with another store's side file, so the next copy gets number 3.
  WriteBytes(path + ".corrupt-2-wal", "a side file of the second");
  WriteBytes(path, "third");
  SqliteStore store(path);
  EXPECT_EQ(ReadBytes(path + ".corrupt-1"), "first");
  EXPECT_EQ(ReadBytes(path + ".corrupt-2-wal"), "a side file of the second");
  EXPECT_FALSE(fs::exists(path + ".corrupt-2"));
  EXPECT_EQ(ReadBytes(path + ".corrupt-3"), "third");
}

TEST(CorruptStoreFile, SideFilesMoveWithIt) {
  TempDir dir;
  const std::string path = dir.File("store.db");
  WriteBytes(path, "not a database");
  // Side files belong to the database they lie beside. Left behind, they would sit next to the new
  // empty store under the names SQLite uses for its own.
  WriteBytes(path + "-wal", "wal bytes");
  WriteBytes(path + "-shm", "shm bytes");
  { SqliteStore store(path); }
  EXPECT_EQ(ReadBytes(path + ".corrupt-1-wal"), "wal bytes");
  EXPECT_EQ(ReadBytes(path + ".corrupt-1-shm"), "shm bytes");
  EXPECT_EQ(SqliteStore::IntegrityCheck(path), "ok");
}

TEST(CorruptStoreFile, SoundFileIsLeftInPlace) {
  TempDir dir;
  const std::string path = dir.File("store.db");
  {
    SqliteStore store(path);
    store.SetInt("coins", 1);
    store.Save();
  }
  // Starts after the first store has closed, so it hears just the reopening.
  ScopedLogCapture log;
  SqliteStore store(path);
  EXPECT_EQ(store.GetInt("coins"), 1);
  EXPECT_FALSE(fs::exists(path + ".corrupt-1"));
  EXPECT_FALSE(log.Contains("corrupt"));
}

}  // namespace
}  // namespace engine

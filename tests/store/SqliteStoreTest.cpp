// The SQLite store: what survives closing and reopening the file, and how it
// copes with rows and paths it cannot use.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/store/desktop/SqliteStore.h"
#include "store/StoreCases.h"
#include "store/TempDir.h"

namespace engine {
namespace {

// Each test gets a path in a fresh folder, opens a store on it and then looks at the file from
// outside, by reopening it or through plain SQLite connections. Those connections read committed
// rows, add rows the store would not write, or hold a lock against it. A setter changes what the
// open store answers, while Save makes the values visible to others. Inner blocks close one store
// before the next step uses the file.
class SqliteStoreTest : public testing::Test {
 protected:
  TempDir dir_;
  std::string path_ = dir_.File("store.db");
};

// Reads a row the way a second process would, while the store is still open.
std::string RawValue(const std::string& path, const std::string& key) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* stmt = nullptr;
  // Returned both for a missing row and for a query that cannot be prepared, so a test that
  // expects it cannot tell the two apart.
  std::string value = "<none>";
  if (sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?1", -1, &stmt, nullptr) ==
      SQLITE_OK) {
    sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    // SQLite converts an integer column to text here, so 41 reads as "41". The text belongs to the
    // statement and has to be copied before the finalize.
    if (sqlite3_step(stmt) == SQLITE_ROW)
      value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
  }
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return value;
}

// Returns void because ASSERT_EQ leaves the function with a plain return; the calling test still
// goes on after such a failure.
void Exec(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

TEST_F(SqliteStoreTest, SavedValuesOfEveryKindSurviveReopening) {
  {
    SqliteStore store(path_);
    ASSERT_TRUE(store.isPersistent());
    for (const ValueCase& c : kValues) Set(store, c.name, c.value);
    store.Save();
  }
  SqliteStore reopened(path_);
  for (const ValueCase& c : kValues) {
    SCOPED_TRACE(c.name);
    ExpectHolds(reopened, c.name, c.value);
  }
  EXPECT_EQ(SqliteStore::IntegrityCheck(path_), "ok");
}

TEST_F(SqliteStoreTest, OnlyWritesUpToTheLastSaveSurvive) {
  {
    SqliteStore store(path_);
    store.SetInt("coins", 1);
    store.SetString("name", "first");
    store.Save();
    store.SetInt("coins", 2);
    store.SetInt("gems", 5);
    store.Save();
    // These two writes get no Save, and closing the store must not commit them: coins stays at 2,
    // not 3.
    store.SetInt("coins", 3);
    store.SetString("unsaved", "lost");
  }
  SqliteStore reopened(path_);
  EXPECT_EQ(reopened.GetInt("coins"), 2);
  EXPECT_EQ(reopened.GetInt("gems"), 5);
  EXPECT_EQ(reopened.GetString("name"), "first");
  EXPECT_FALSE(reopened.HasKey("unsaved"));
}

TEST_F(SqliteStoreTest, SaveCommitsForOtherReadersBeforeClose) {
  SqliteStore store(path_);
  store.SetInt("coins", 41);
  store.Save();
  store.SetInt("coins", 42);
  // The store already holds 42, but a second connection must still see the last committed 41.
  EXPECT_EQ(RawValue(path_, "coins"), "41");
  store.Save();
  EXPECT_EQ(RawValue(path_, "coins"), "42");
}

TEST_F(SqliteStoreTest, FailedSaveIsReportedOnceAndRetriedByTheNextSave) {
  SqliteStore store(path_);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
  // IMMEDIATE takes the write lock at once, without waiting for a first write. In WAL mode readers
  // are not blocked by it, so RawValue can still query the file below.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  ScopedLogCapture log;
  store.SetInt("coins", 5);
  store.Save();  // the other connection holds the write lock
  store.Save();
  EXPECT_EQ(RawValue(path_, "coins"), "<none>");
  EXPECT_TRUE(log.Contains("could not save store file " + path_));
  // The first and last match coincide only if the message occurs once, so the second failed save
  // must have added no such line.
  EXPECT_EQ(log.text().find("could not save"), log.text().rfind("could not save"));
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // Nothing was set since the failure, so this save works only if the store still counts coins as
  // unsaved.
  store.Save();
  EXPECT_TRUE(log.Contains("saves again"));
  EXPECT_EQ(RawValue(path_, "coins"), "5");
}

TEST_F(SqliteStoreTest, KindChangeIsSaved) {
  {
    SqliteStore store(path_);
    store.SetInt("k", 1);
    store.Save();
    store.SetString("k", "one");
    store.Save();
  }
  SqliteStore reopened(path_);
  EXPECT_EQ(reopened.GetString("k"), "one");
  // The fallback shows that the old int is gone and was not loaded beside the string.
  EXPECT_EQ(reopened.GetInt("k", -1), -1);
}

TEST_F(SqliteStoreTest, RowsThatDoNotHoldTheirKindAreSkippedWithAWarning) {
  { SqliteStore create(path_); }
  // The store opened and closed above has created the table. The columns are key, kind and value,
  // where kind 0 is read as int. 4294967296 is 2^32, which would turn into a believable 0 if it
  // were cut to 32 bits.
  Exec(path_,
       "INSERT INTO kv VALUES ('good', 0, 7), ('text as int', 0, 'x'), ('too big', 0, 4294967296),"
       " ('unknown kind', 9, 1), ('blob as string', 2, x'00')");
  ScopedLogCapture log;
  SqliteStore store(path_);
  EXPECT_EQ(store.GetInt("good"), 7);
  for (const char* key : {"text as int", "too big", "unknown kind", "blob as string"}) {
    EXPECT_FALSE(store.HasKey(key)) << key;
    EXPECT_TRUE(log.Contains(std::string("\"") + key + "\"")) << key;
  }
}

TEST_F(SqliteStoreTest, UnopenableFileLeavesAWorkingMemoryOnlyStore) {
  // SQLite creates a missing file but not a missing folder, so the open fails.
  const std::string path = dir_.File("no such folder/store.db");
  ScopedLogCapture log;
  SqliteStore store(path);
  EXPECT_FALSE(store.isPersistent());
  EXPECT_TRUE(log.Contains("could not open store file " + path));
  store.SetInt("coins", 3);
  store.Save();
  EXPECT_EQ(store.GetInt("coins"), 3);
}

TEST_F(SqliteStoreTest, FileIsInWalMode) {
  { SqliteStore store(path_); }
  sqlite3* db = nullptr;
  // WAL mode is recorded in the database file, so a new plain connection reports what the store
  // set.
  sqlite3_open(path_.c_str(), &db);
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &stmt, nullptr);
  ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "wal");
  sqlite3_finalize(stmt);
  sqlite3_close(db);
}

TEST(SqliteIntegrityCheck, ReportsAMissingFile) {
  TempDir dir;
  EXPECT_NE(SqliteStore::IntegrityCheck(dir.File("missing.db")), "ok");
}

}  // namespace
}  // namespace engine

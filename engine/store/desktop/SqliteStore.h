// The desktop store: one SQLite database file. Every row is read into memory at
// open; sets mark keys dirty and Save() writes just those in one transaction.
// There is no save on close: progress is durable only once Save() returns.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/store/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteStore final : public KeyValueStore {
 public:
  // A file that is damaged or not a database is moved aside (see CorruptFile.h)
  // and the store starts empty. If the file cannot be used at all, the store
  // still works but keeps values in memory only; both cases are logged.
  explicit SqliteStore(std::string path);
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  void Save() override;

  bool isPersistent() const { return db_ != nullptr; }
  const std::string& path() const { return path_; }

  // "ok" for a sound database, otherwise SQLite's findings or the open error.
  static std::string IntegrityCheck(const std::string& path);

 protected:
  const StoreValue* Find(const std::string& key) const override;
  void Put(const std::string& key, StoreValue value) override;

 private:
  enum class OpenStatus { Ok, Corrupt, Failed };
  struct Entry {
    StoreValue value;
    bool dirty = false;
  };
  using Map = std::unordered_map<std::string, Entry>;
  using DbHandle = std::unique_ptr<sqlite3, int (*)(sqlite3*)>;
  using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

  void Open();
  OpenStatus TryOpen();
  OpenStatus CheckHeader();
  OpenStatus Fail(int rc, const std::string& what);
  OpenStatus CheckSound();
  OpenStatus Configure();
  OpenStatus LoadRows();
  OpenStatus PrepareStatements();
  void Close();
  bool WriteDirty();
  void ReportSaveFailure();

  std::string path_;
  std::string openError_;
  Map values_;
  // Nodes of values_ waiting for Save(); node addresses survive rehashing and
  // keys are never erased, so the pointers stay valid.
  std::vector<Map::value_type*> dirty_;
  bool saveFailing_ = false;
  // Declared after db_ so that they are finalized before it closes.
  DbHandle db_;
  Statement upsert_;
  Statement begin_;
  Statement commit_;
  Statement rollback_;
};

}  // namespace engine

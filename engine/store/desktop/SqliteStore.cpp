// SQLite store backend.
#include "engine/store/desktop/SqliteStore.h"

#include <sqlite3.h>

#include <climits>
#include <cstring>
#include <fstream>
#include <limits>
#include <optional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/store/desktop/CorruptFile.h"

namespace engine {
namespace {

enum Kind { kKindInt = 0, kKindFloat = 1, kKindString = 2 };

constexpr int kBusyTimeoutMs = 500;
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) "
    "WITHOUT ROWID";

constexpr char kHeaderMagic[] = "SQLite format 3";  // 16 bytes with its NUL
constexpr std::streamsize kMinDatabaseBytes = 512;  // the smallest page size

bool IsCorruption(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Runs a statement that yields one text column per row and joins the rows.
int RunRows(sqlite3* db, const char* sql, std::string& rows) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> stmt(raw, sqlite3_finalize);
  if (rc != SQLITE_OK) return rc;
  rows.clear();
  while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(raw, 0);
    if (!rows.empty()) rows += "\n";
    rows += text ? reinterpret_cast<const char*>(text) : "";
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string ColumnString(sqlite3_stmt* stmt, int column) {
  const unsigned char* text = sqlite3_column_text(stmt, column);
  const int bytes = sqlite3_column_bytes(stmt, column);
  return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(bytes))
              : std::string();
}

// The value of a loaded row, or nullopt when the row does not hold its kind.
std::optional<StoreValue> ReadValue(sqlite3_stmt* stmt) {
  const int kind = sqlite3_column_int(stmt, 1);
  const int type = sqlite3_column_type(stmt, 2);
  if (kind == kKindInt && type == SQLITE_INTEGER) {
    const sqlite3_int64 value = sqlite3_column_int64(stmt, 2);
    if (value < INT_MIN || value > INT_MAX) return std::nullopt;
    return StoreValue(std::in_place_type<int>, static_cast<int>(value));
  }
  // SQLite keeps a NaN as NULL.
  if (kind == kKindFloat && type == SQLITE_NULL) {
    return StoreValue(std::in_place_type<float>, std::numeric_limits<float>::quiet_NaN());
  }
  if (kind == kKindFloat && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
    return StoreValue(std::in_place_type<float>,
                      static_cast<float>(sqlite3_column_double(stmt, 2)));
  }
  if (kind == kKindString && type == SQLITE_TEXT) {
    return StoreValue(std::in_place_type<std::string>, ColumnString(stmt, 2));
  }
  return std::nullopt;
}

int BindValue(sqlite3_stmt* stmt, const StoreValue& value) {
  if (const int* i = std::get_if<int>(&value)) {
    sqlite3_bind_int(stmt, 2, kKindInt);
    return sqlite3_bind_int(stmt, 3, *i);
  }
  if (const float* f = std::get_if<float>(&value)) {
    sqlite3_bind_int(stmt, 2, kKindFloat);
    return sqlite3_bind_double(stmt, 3, static_cast<double>(*f));
  }
  const std::string& s = std::get<std::string>(value);
  sqlite3_bind_int(stmt, 2, kKindString);
  return sqlite3_bind_text(stmt, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
}

// Steps a kept statement to completion and makes it ready for the next use.
bool StepOnce(sqlite3_stmt* stmt) {
  const int rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  return rc == SQLITE_DONE || rc == SQLITE_ROW;
}

}  // namespace

SqliteStore::SqliteStore(std::string path)
    : path_(std::move(path)),
      db_(nullptr, sqlite3_close),
      upsert_(nullptr, sqlite3_finalize),
      begin_(nullptr, sqlite3_finalize),
      commit_(nullptr, sqlite3_finalize),
      rollback_(nullptr, sqlite3_finalize) {
  Open();
}

SqliteStore::~SqliteStore() { Close(); }

void SqliteStore::Open() {
  OpenStatus status = TryOpen();
  if (status == OpenStatus::Corrupt) {
    const std::string reason = openError_;
    Close();
    values_.clear();  // rows read before the damage showed are not to be trusted
    std::optional<std::string> moved = MoveCorruptFileAside(path_);
    if (!moved) {
      Log::Error("store file ", path_, " is corrupt or not a database (", reason,
                 ") and could not be moved aside; progress is kept in memory only");
      return;
    }
    Log::Error("store file ", path_, " is corrupt or not a database (", reason, "); moved it to ",
               *moved, " and starting with an empty store");
    status = TryOpen();
  }
  if (status != OpenStatus::Ok) {
    Log::Error("could not open store file ", path_, " (", openError_,
               "); progress is kept in memory only");
    Close();
    values_.clear();
  }
}

SqliteStore::OpenStatus SqliteStore::CheckHeader() {
  // SQLite takes a file shorter than a page for an empty database and
  // overwrites it, and a stray -wal beside a non-database makes it rewrite the
  // -shm before it notices: so look at the bytes before it ever sees the file.
  std::ifstream in(path_, std::ios::binary);
  if (!in) return OpenStatus::Ok;  // missing: SQLite creates it, or reports why not
  char header[kMinDatabaseBytes] = {};
  const std::streamsize size = in.read(header, sizeof header).gcount();
  if (size == 0) return OpenStatus::Ok;  // an empty file is an empty database
  if (size >= kMinDatabaseBytes && std::memcmp(header, kHeaderMagic, sizeof kHeaderMagic) == 0) {
    return OpenStatus::Ok;
  }
  openError_ = "not an SQLite database file";
  return OpenStatus::Corrupt;
}

SqliteStore::OpenStatus SqliteStore::TryOpen() {
  if (CheckHeader() != OpenStatus::Ok) return OpenStatus::Corrupt;
  sqlite3* raw = nullptr;
  const int rc =
      sqlite3_open_v2(path_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  db_.reset(raw);  // SQLite hands back a handle to close even when the open fails.
  if (rc != SQLITE_OK) return Fail(rc, "open");
  // Until the file is known to be sound, closing must not fold a WAL into it:
  // a damaged file is moved aside with exactly the bytes it had (its -shm is
  // only an index SQLite rebuilds from the WAL, so that one may change).
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);
  for (auto step : {&SqliteStore::CheckSound, &SqliteStore::Configure, &SqliteStore::LoadRows,
                    &SqliteStore::PrepareStatements}) {
    const OpenStatus status = (this->*step)();
    if (status != OpenStatus::Ok) return status;
  }
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return OpenStatus::Ok;
}

SqliteStore::OpenStatus SqliteStore::Fail(int rc, const std::string& what) {
  openError_ = what + ": " + (db_ ? sqlite3_errmsg(db_.get()) : sqlite3_errstr(rc));
  return IsCorruption(rc) ? OpenStatus::Corrupt : OpenStatus::Failed;
}

SqliteStore::OpenStatus SqliteStore::CheckSound() {
  // The store is small, so a full page check at open is cheap and catches
  // damage that reading the one table would not touch.
  std::string findings;
  const int rc = RunRows(db_.get(), "PRAGMA quick_check", findings);
  if (rc != SQLITE_OK) return Fail(rc, "check");
  if (findings == "ok") return OpenStatus::Ok;
  openError_ = "check: " + findings.substr(0, findings.find('\n'));
  return OpenStatus::Corrupt;
}

SqliteStore::OpenStatus SqliteStore::Configure() {
  // WAL with synchronous=NORMAL syncs only at checkpoints. A killed process
  // loses nothing that was committed, because the WAL is already in the OS's
  // page cache; only a power cut or OS crash can drop the last commits, and
  // even then the file stays consistent. A full sync per save would cost far more.
  std::string mode;
  int rc = RunRows(db_.get(), "PRAGMA journal_mode=WAL", mode);
  if (rc != SQLITE_OK) return Fail(rc, "journal mode");
  if (mode != "wal")
    Log::Warn("store file ", path_, " runs in journal mode ", mode, " rather than wal");
  rc = sqlite3_exec(db_.get(), "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return Fail(rc, "synchronous");
  rc = sqlite3_exec(db_.get(), kSchema, nullptr, nullptr, nullptr);
  return rc == SQLITE_OK ? OpenStatus::Ok : Fail(rc, "schema");
}

SqliteStore::OpenStatus SqliteStore::LoadRows() {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db_.get(), "SELECT key, kind, value FROM kv", -1, &raw, nullptr);
  Statement select(raw, sqlite3_finalize);
  if (rc != SQLITE_OK) return Fail(rc, "load");
  values_.clear();
  while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
    std::string key = ColumnString(raw, 0);
    std::optional<StoreValue> value = ReadValue(raw);
    if (value) {
      values_.insert_or_assign(std::move(key), Entry{std::move(*value), false});
    } else {
      Log::Warn("store file ", path_, ": key \"", key,
                "\" holds a value of the wrong kind; ignoring it");
    }
  }
  return rc == SQLITE_DONE ? OpenStatus::Ok : Fail(rc, "load");
}

SqliteStore::OpenStatus SqliteStore::PrepareStatements() {
  const std::pair<Statement*, const char*> statements[] = {
      {&upsert_, "INSERT OR REPLACE INTO kv (key, kind, value) VALUES (?1, ?2, ?3)"},
      {&begin_, "BEGIN IMMEDIATE"},
      {&commit_, "COMMIT"},
      {&rollback_, "ROLLBACK"},
  };
  for (const auto& [statement, sql] : statements) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    statement->reset(raw);
    if (rc != SQLITE_OK) return Fail(rc, "prepare");
  }
  return OpenStatus::Ok;
}

void SqliteStore::Close() {
  for (Statement* statement : {&upsert_, &begin_, &commit_, &rollback_}) statement->reset();
  db_.reset();
}

const StoreValue* SqliteStore::Find(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second.value;
}

void SqliteStore::Put(const std::string& key, StoreValue value) {
  auto [it, inserted] = values_.try_emplace(key);
  Entry& entry = it->second;
  // The game sets unchanged values all the time; those need no write.
  if (!inserted && SameStoreValue(entry.value, value)) return;
  entry.value = std::move(value);
  if (db_ && !entry.dirty) {
    entry.dirty = true;
    dirty_.push_back(&*it);
  }
}

void SqliteStore::Save() {
  if (dirty_.empty()) return;
  if (!StepOnce(begin_.get()) || !WriteDirty() || !StepOnce(commit_.get())) {
    ReportSaveFailure();
    if (sqlite3_get_autocommit(db_.get()) == 0) StepOnce(rollback_.get());
    return;  // The keys stay dirty, so the next save tries them again.
  }
  for (Map::value_type* node : dirty_) node->second.dirty = false;
  dirty_.clear();
  if (saveFailing_) Log::Info("store file ", path_, " saves again");
  saveFailing_ = false;
}

bool SqliteStore::WriteDirty() {
  sqlite3_stmt* stmt = upsert_.get();
  for (const Map::value_type* node : dirty_) {
    const std::string& key = node->first;
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (BindValue(stmt, node->second.value) != SQLITE_OK || !StepOnce(stmt)) return false;
  }
  return true;
}

void SqliteStore::ReportSaveFailure() {
  // The game saves after nearly every set: report the first failure of a run only.
  if (!saveFailing_)
    Log::Error("could not save store file ", path_, ": ", sqlite3_errmsg(db_.get()));
  saveFailing_ = true;
}

std::string SqliteStore::IntegrityCheck(const std::string& path) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
  DbHandle db(raw, sqlite3_close);
  if (rc != SQLITE_OK) return std::string("cannot open: ") + sqlite3_errstr(rc);
  std::string findings;
  const int checked = RunRows(raw, "PRAGMA integrity_check", findings);
  return checked == SQLITE_OK ? findings : std::string("cannot check: ") + sqlite3_errmsg(raw);
}

}  // namespace engine

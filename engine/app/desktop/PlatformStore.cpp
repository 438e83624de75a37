/*
 * Prepares the data directory, points the log at a file inside it and opens the progress database
 * there, handing back the store together with a description of where it keeps its data.
 */
#include "engine/app/PlatformStore.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/store/desktop/DataDir.h"
#include "engine/store/desktop/SqliteStore.h"

namespace engine {

std::unique_ptr<KeyValueStore> OpenPlatformStore(const std::string& dataDir, std::string& where) {
  std::string dir = dataDir.empty() ? DefaultDataDir() : dataDir;
  std::error_code ec;
  // A directory that already exists leaves ec clear; a real failure is logged, and the log file
  // and the store are still tried.
  std::filesystem::create_directories(dir, ec);
  if (ec) Log::Error("cannot create the data directory ", dir, ": ", ec.message());
  if (!Log::OpenFile(dir + "/harvester.log"))
    Log::Warn("cannot open the log file ", dir, "/harvester.log");
  std::string file = dir + "/progress.db";
  auto store = std::make_unique<SqliteStore>(file);
  // Say where progress really goes: a file that cannot be used keeps nothing.
  where = store->isPersistent() ? file : "memory only (" + file + " cannot be opened)";
  return store;
}

}  // namespace engine

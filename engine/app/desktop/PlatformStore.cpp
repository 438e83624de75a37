#include "engine/app/PlatformStore.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/store/desktop/DataDir.h"
#include "engine/store/desktop/SqliteStore.h"

namespace engine {

std::unique_ptr<KeyValueStore> OpenPlatformStore(const std::string& dataDir, std::string& where) {
  std::string dir = dataDir.empty() ? DefaultDataDir() : dataDir;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) Log::Error("cannot create the data directory ", dir, ": ", ec.message());
  Log::OpenFile(dir + "/harvester.log");
  where = dir + "/progress.db";
  return std::make_unique<SqliteStore>(where);
}

}  // namespace engine

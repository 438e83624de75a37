// The desktop data folder.
#include "engine/store/desktop/DataDir.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

std::string DataDirFor(const char* xdgDataHome, const char* home) {
  if (xdgDataHome != nullptr && xdgDataHome[0] == '/')
    return std::string(xdgDataHome) + "/harvester";
  if (home != nullptr && home[0] != '\0') return std::string(home) + "/.local/share/harvester";
  // No home at all (a bare service account): the working folder is all there is.
  return "harvester";
}

std::string DefaultDataDir() {
  std::string dir = DataDirFor(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) Log::Error("could not create the data folder ", dir, ": ", ec.message());
  return dir;
}

}  // namespace engine

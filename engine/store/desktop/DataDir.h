// Where the desktop game keeps its saved data.
#pragma once

#include <string>

namespace engine {

// $XDG_DATA_HOME/harvester, or ~/.local/share/harvester when that is unset or
// relative (as the XDG rules ask); either may be null. Does not touch the disk.
std::string DataDirFor(const char* xdgDataHome, const char* home);

// DataDirFor() from the environment, created if missing (a failure is logged and
// the path still returned, so the store's own open reports it).
std::string DefaultDataDir();

}  // namespace engine

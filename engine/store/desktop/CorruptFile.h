// Moving a damaged store file out of the way so that the game can start afresh
// while the damaged bytes stay on disk for a later look.
#pragma once

#include <optional>
#include <string>

namespace engine {

// Renames `path` to `<path>.corrupt-<n>` for the first n with no such file, and
// its -wal, -shm and -journal side files alongside. Never overwrites or deletes.
// Returns the new name, or nullopt (logged) when something could not be moved:
// then a file may still sit at `path` (or one of its side files) and must not be reused.
std::optional<std::string> MoveCorruptFileAside(const std::string& path);

}  // namespace engine

// Moves a damaged store file aside.
#include "engine/store/desktop/CorruptFile.h"

#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// SQLite names its side files by appending to the database name, so the moved
// copy keeps its pairs and can still be opened as a whole.
constexpr const char* kSideSuffixes[] = {"-wal", "-shm", "-journal"};
constexpr int kMaxAttempts = 1000;

bool Exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

bool AnyExists(const std::string& base) {
  if (Exists(base)) return true;
  for (const char* suffix : kSideSuffixes) {
    if (Exists(base + suffix)) return true;
  }
  return false;
}

bool Move(const std::string& from, const std::string& to) {
  std::error_code ec;
  fs::rename(from, to, ec);
  if (ec) Log::Error("could not move ", from, " to ", to, ": ", ec.message());
  return !ec;
}

std::optional<std::string> FreeName(const std::string& path) {
  for (int n = 1; n <= kMaxAttempts; ++n) {
    std::string candidate = path + ".corrupt-" + std::to_string(n);
    if (!AnyExists(candidate)) return candidate;
  }
  Log::Error("could not move ", path, " aside: ", kMaxAttempts, " earlier copies are in the way");
  return std::nullopt;
}

}  // namespace

std::optional<std::string> MoveCorruptFileAside(const std::string& path) {
  std::optional<std::string> target = FreeName(path);
  if (!target || !Move(path, *target)) return std::nullopt;
  bool movedAll = true;
  for (const char* suffix : kSideSuffixes) {
    if (Exists(path + suffix)) movedAll = Move(path + suffix, *target + suffix) && movedAll;
  }
  if (!movedAll) return std::nullopt;
  return target;
}

}  // namespace engine

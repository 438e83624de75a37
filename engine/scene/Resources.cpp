/*
 * Turns resource names into JSON documents read from below a settable root. LoadJson checks the
 * name, then the cache, then the file. Only documents that parsed are stored, so a failed load is
 * tried afresh next time.
 */
#include "engine/scene/Resources.h"

#include <fstream>
#include <map>
#include <sstream>

namespace engine {
namespace {

struct ResourceState {
#ifdef HARVESTER_RESOURCE_DIR
  std::string root = HARVESTER_RESOURCE_DIR;
#else
  std::string root = "resources";
#endif
  std::map<std::string, nlohmann::json> cache;
};

ResourceState& State() {
  static ResourceState s;
  return s;
}

bool SafeChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-' || c == '.';
}

}  // namespace

void Resources::SetRoot(const std::string& directory) {
  State().root = directory;
  // Cache keys leave out the root, so old entries would otherwise answer for the new directory.
  // References handed out by LoadJson end here.
  State().cache.clear();
}

const std::string& Resources::Root() { return State().root; }

bool Resources::IsSafePath(const std::string& path) {
  if (path.empty() || path.size() > 200) return false;
  std::string part;
  std::istringstream in(path);
  size_t parts = 0;
  while (std::getline(in, part, '/')) {
    // A leading or doubled slash yields an empty part, so "/a" and "a//b" stop here.
    if (part.empty() || part == "." || part == "..") return false;
    for (char c : part)
      if (!SafeChar(c)) return false;
    ++parts;
  }
  // getline gives no empty part after a final slash, so "a/" passes the loop and is caught here.
  return parts > 0 && path.back() != '/';
}

std::string Resources::FilePath(const std::string& path) {
  return State().root + "/" + path + ".json";
}

bool Resources::Exists(const std::string& path) {
  if (!IsSafePath(path)) return false;
  std::ifstream in(FilePath(path));
  return in.good();
}

const nlohmann::json& Resources::LoadJson(const std::string& path) {
  if (!IsSafePath(path)) throw ResourceError("refused resource path '" + path + "'");
  auto& cache = State().cache;
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  std::string file = FilePath(path);
  std::ifstream in(file);
  if (!in) throw ResourceError(file + ": missing");
  nlohmann::json parsed = nlohmann::json::parse(in, nullptr, false);
  if (parsed.is_discarded()) throw ResourceError(file + ": not valid JSON");
  // Map entries do not move, so the returned reference survives later loads.
  return cache.emplace(path, std::move(parsed)).first->second;
}

void Resources::ClearCache() { State().cache.clear(); }

}  // namespace engine

// Resource files by path, as the game names them ("GameLevel/Level_3" is
// <root>/GameLevel/Level_3.json). Parsed files are cached. Paths may come
// from remote configuration, so only plain relative names are accepted.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/JsonField.h"

namespace engine {

class Resources {
 public:
  static void SetRoot(const std::string& directory);
  static const std::string& Root();

  // True when `path` is a safe relative resource name: letters, digits, '_',
  // '-', '.', and '/' between parts, never "." or ".." parts.
  static bool IsSafePath(const std::string& path);
  static std::string FilePath(const std::string& path);
  static bool Exists(const std::string& path);

  // Throws ResourceError naming the file when it is missing or malformed.
  static const nlohmann::json& LoadJson(const std::string& path);
  static JsonField Load(const std::string& path) {
    return JsonField(LoadJson(path), FilePath(path));
  }

  static void ClearCache();
};

}  // namespace engine

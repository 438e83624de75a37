// One progression list: the level names in play order ("3", "Bonus1", ...),
// each naming the resource "GameLevel/Level_<name>".
#pragma once

#include <string>
#include <vector>

namespace game {

struct ProgressionLevels {
  static constexpr const char* kResource = "config/progressions";
  static constexpr const char* kLevelPrefix = "GameLevel/Level_";

  std::vector<std::string> levels;

  static std::string LevelResource(const std::string& levelName) {
    return kLevelPrefix + levelName;
  }
  static bool IsBonusName(const std::string& levelName) {
    return levelName.find("Bonus") != std::string::npos;
  }
};

// The shipped lists, in remote-config order (ab_level_progression indexes
// them). Throws engine::ResourceError naming the file and field when damaged.
std::vector<ProgressionLevels> LoadProgressionLevels();

}  // namespace game

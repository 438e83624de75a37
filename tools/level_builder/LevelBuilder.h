// Grows a level file from its recipe: builds the recipe's crop colliders in
// a scratch world, lets CropsGenerationSystem plant each region exactly as
// the game's level tools do, groups the planted crops into patches (one
// particle system per crop, tag and square of `patchSize`), picks the gem
// hotspots and writes the LevelData. The same recipe always gives the same
// bytes, so committed levels can be checked against their recipes.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "tools/level_builder/BuilderSettings.h"
#include "tools/level_builder/LevelRecipe.h"

namespace game::tools {

// Throws engine::ResourceError naming the recipe when it cannot be built.
nlohmann::ordered_json BuildLevel(const LevelRecipe& recipe, const BuilderSettings& settings);
// BuildLevel, formatted as it is committed.
std::string BuildLevelFile(const LevelRecipe& recipe, const BuilderSettings& settings);
// resources/GameLevel/Level_<name>.json under the resource root.
std::string LevelFilePath(const std::string& levelName);

}  // namespace game::tools

/*
 * Lists the recipes on disk by file name without extension, the form LoadLevelRecipe takes.
 */
#include "tools/level_builder/RecipeList.h"

#include <algorithm>
#include <filesystem>

#include "engine/scene/Resources.h"

namespace game::tools {

std::vector<std::string> ListRecipes() {
  std::vector<std::string> names;
  std::filesystem::path folder =
      std::filesystem::path(engine::Resources::Root()) / "recipes" / "levels";
  // With an error code, a folder that cannot be opened gives an empty list.
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
  // Directory order is unspecified.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace game::tools

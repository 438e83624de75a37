// Finds the level recipes under the resource root.
#pragma once

#include <string>
#include <vector>

namespace game::tools {

// The names of every recipes/levels/*.json, sorted.
std::vector<std::string> ListRecipes();

}  // namespace game::tools

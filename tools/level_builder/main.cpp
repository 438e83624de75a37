// level_builder: grows the level files from their recipes.
//
//   level_builder [--resources DIR] [--check] [NAME ...]
//
// Reads DIR/recipes/levels/NAME.json (every recipe there when no NAME is
// given) and writes DIR/GameLevel/Level_NAME.json. DIR defaults to the
// source tree's resources folder. With --check nothing is written: the tool
// lists the level files that differ from what their recipes make and exits
// with 1 if there are any. The same recipe always makes the same file.
//
//   cmake --build build/levels --target level_builder && build/levels/tools/level_builder
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "tools/level_builder/LevelBuilder.h"
#include "tools/level_builder/RecipeList.h"

namespace {

struct Options {
  bool check = false;
  std::vector<std::string> names;
};

bool Parse(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--check") {
      options.check = true;
    } else if (arg == "--resources" && i + 1 < argc) {
      engine::Resources::SetRoot(argv[++i]);
    } else if (!arg.empty() && arg[0] == '-') {
      return false;
    } else {
      options.names.push_back(arg);
    }
  }
  return true;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Returns false when the level differs (check) or cannot be written.
bool Run(const std::string& name, const game::tools::BuilderSettings& settings, bool check) {
  std::string text = game::tools::BuildLevelFile(game::tools::LoadLevelRecipe(name), settings);
  std::string path = game::tools::LevelFilePath(name);
  if (check) {
    bool same = ReadFile(path) == text;
    std::printf("%s %s\n", same ? "same   " : "differs", path.c_str());
    return same;
  }
  std::ofstream out(path, std::ios::binary);
  out << text;
  std::printf("wrote %s (%zu bytes)\n", path.c_str(), text.size());
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!Parse(argc, argv, options)) {
    std::fprintf(stderr, "usage: level_builder [--resources DIR] [--check] [NAME ...]\n");
    return 2;
  }
  engine::Log::SetQuiet(true);
  try {
    if (options.names.empty()) options.names = game::tools::ListRecipes();
    game::tools::BuilderSettings settings = game::tools::BuilderSettings::Load();
    bool ok = true;
    for (const std::string& name : options.names) ok = Run(name, settings, options.check) && ok;
    return ok ? 0 : 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "level_builder: %s\n", e.what());
    return 2;
  }
}

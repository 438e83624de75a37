// The harvester executable: parses the options and runs the game headless
// (the window and the browser loop use the same game installer).
#include <cstdio>

#include "engine/app/AppOptions.h"
#include "engine/app/HeadlessApp.h"
#include "engine/scene/World.h"
#include "game/core/GameScenes.h"

int main(int argc, char** argv) {
  engine::ParsedOptions parsed = engine::ParseAppOptions(argc, argv);
  if (!parsed.options) {
    std::fprintf(stderr, "harvester: %s\n%s", parsed.error.c_str(), engine::AppUsage().c_str());
    return 2;
  }
  engine::AppOptions options = *parsed.options;
  if (options.help) {
    std::printf("%s", engine::AppUsage().c_str());
    return 0;
  }
  if (!options.headless) {
    std::printf("harvester: the window is not built yet; running headless (see --help)\n");
    options.headless = true;
  }
  engine::GameHooks hooks;
  hooks.install = [](engine::World& world, const engine::AppOptions&) {
    game::RegisterGameScenes(world);
    world.scenes().LoadScene(game::kGameScene);
  };
  return engine::RunHeadless(options, hooks);
}

// level_starts: records the saved store as the autoplay bot leaves it at the
// start of each level of the default progression, playing from a new game,
// so that tests can start any level with the upgrades and balances a player
// has by then.
//
//   level_starts [--seed S] [OUT.json]
//
// OUT defaults to tests/data/level_starts.json in the source tree. Each entry
// holds the store's keys with their values as the browser store writes them
// ("i:18", "f:194", "s:Default"); the first is the new game, an empty store.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/app/AppOptions.h"
#include "engine/scene/World.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/StoreText.h"
#include "game/bot/Autoplay.h"
#include "game/core/GameManager.h"
#include "game/core/LevelController.h"
#include "game/world/GameScenes.h"
#include "game/world/RunningManagers.h"

namespace {

using Json = nlohmann::ordered_json;

Json Snapshot(const engine::MemoryStore& store) {
  // Sorted, so that the same run writes the same file.
  std::map<std::string, std::string> sorted;
  for (const auto& [key, value] : store.values()) sorted[key] = engine::EncodeStoreValue(value);
  Json out = Json::object();
  for (const auto& [key, text] : sorted) out[key] = text;
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  uint32_t seed = 1;
  std::string out = std::string(HARVESTER_SOURCE_DIR) + "/tests/data/level_starts.json";
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--seed" && i + 1 < argc)
      seed = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
    else
      out = arg;
  }
  engine::World world(seed);
  auto memory = std::make_unique<engine::MemoryStore>();
  engine::MemoryStore& store = *memory;
  world.SetStore(std::move(memory));
  game::RegisterGameScenes(world);
  world.scenes().LoadScene(game::kGameScene);

  Json levels = Json::array({Snapshot(store)});
  size_t wanted = 0;
  game::AutoplaySession session;
  session.onLevel = [&](const game::AutoplaySession::LevelLine& line) {
    std::printf("autoplay: %s\n", line.Text().c_str());
    if (levels.size() < wanted) levels.push_back(Snapshot(store));
  };
  constexpr double kMaxSeconds = 40000.0;
  for (double t = 0.0; t < kMaxSeconds; t += engine::AppOptions::kFrameTime) {
    world.Step(engine::AppOptions::kFrameTime);
    if (wanted == 0)
      if (game::GameManager* gm = game::FindRunningManagers().game)
        if (const game::ProgressionLevels* list =
                game::LevelController::ActiveListOf(gm->GetLevelController()))
          wanted = list->levels.size();
    session.AfterFrame(world);
    if (wanted > 0 && levels.size() >= wanted) break;
  }
  if (levels.size() < wanted) {
    std::fprintf(stderr, "level_starts: only %zu of %zu levels reached\n", levels.size(), wanted);
    return 1;
  }
  // One line per level, so that a change of the game shows level by level.
  std::ofstream file(out);
  file << "{\"seed\": " << seed << ", \"levels\": [\n";
  for (size_t i = 0; i < levels.size(); ++i)
    file << "  " << levels[i].dump() << (i + 1 < levels.size() ? ",\n" : "\n");
  file << "]}\n";
  std::printf("level_starts: %zu levels written to %s\n", levels.size(), out.c_str());
  return 0;
}

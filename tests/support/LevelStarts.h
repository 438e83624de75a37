// The game as a player has it at the start of each level of the default
// progression: the saved store the autoplay bot left there, playing from a
// new game (tests/data/level_starts.json, written by tools/level_starts),
// and the real game scene loaded on it.
#pragma once

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/StoreText.h"
#include "game/core/ProgressionLevels.h"
#include "game/services/AbTestingManager.h"
#include "game/services/Config.h"
#include "game/world/GameScenes.h"

namespace test {

inline const nlohmann::json& LevelStarts() {
  static const nlohmann::json starts = [] {
    std::ifstream in(std::string(HARVESTER_TEST_DATA_DIR) + "/level_starts.json");
    return nlohmann::json::parse(in)["levels"];
  }();
  return starts;
}

// The names of the default progression list, level by level.
inline const std::vector<std::string>& DefaultProgression() {
  static const std::vector<std::string> names =
      game::LoadProgressionLevels()
          .at(static_cast<size_t>(game::Config{}.ab_level_progression))
          .levels;
  return names;
}

inline std::unique_ptr<engine::MemoryStore> StoreAtLevelStart(size_t level) {
  auto store = std::make_unique<engine::MemoryStore>();
  for (const auto& [key, text] : LevelStarts().at(level).items()) {
    engine::StoreValue value;
    std::string why;
    if (!engine::DecodeStoreValue(text.get<std::string>(), value, why))
      throw std::runtime_error("level_starts.json: " + key + ": " + why);
    if (const int* i = std::get_if<int>(&value))
      store->SetInt(key, *i);
    else if (const float* f = std::get_if<float>(&value))
      store->SetFloat(key, *f);
    else
      store->SetString(key, std::get<std::string>(value));
  }
  return store;
}

// "05_Bonus1" for the sixth level: the test names sort in play order.
inline std::string LevelCaseName(size_t level) {
  std::string number = std::to_string(level);
  return std::string(number.size() < 2 ? "0" : "") + number + "_" + DefaultProgression().at(level);
}

// The real game scene on the store of that level's start.
class GameAtLevelStart {
 public:
  explicit GameAtLevelStart(size_t level, uint32_t seed = 1) : world(seed) {
    game::AbTestingManager::ResetRunState();
    world.SetStore(StoreAtLevelStart(level));
    game::RegisterGameScenes(world);
    world.scenes().LoadScene(game::kGameScene);
  }
  ~GameAtLevelStart() { game::AbTestingManager::ResetRunState(); }

  engine::World world;
};

}  // namespace test

// Decides which level comes next from the progression list the experiments
// chose, wraps around at the end of it (raising the crop tier), creates the
// level beside the platform from "GameLevel/Level_<name>", hands it to the
// game manager, scatters its field gems and recalibrates crop prices from
// the 15th non-bonus level on.
#pragma once

#include <functional>
#include <vector>
#include "engine/scene/Object.h"

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Task.h"
#include "game/core/PlayAreaWalls.h"
#include "game/core/ProgressionLevels.h"

namespace engine {
class Transform;
}  // namespace engine

namespace game {

class GemSpawnSystem;
class EconomyManager;
class GameManager;

class LevelData;

class LevelController : public engine::Component {
 public:
  static constexpr int kFirstCalibratedLevel = 15;

  // Reads the shipped lists when the scene gave none.
  void Awake() override;

  void SpawnNextLevel();
  engine::Task EnableGemsInField();
  void CalibrateCropPrices(LevelData& levelData);
  engine::Task HideLevel();
  void DestroyPreviousLevel();

  int GetCurrentLevel() const { return currentLevelIndex; }
  int GetTotalLevels() const { return totalLevels; }
  engine::GameObject* GetCurrentLevelObject() const { return currentLevel.get(); }
  engine::GameObject* GetPreviousLevelObject() const { return previousLevel.get(); }
  LevelData* GetCurrentLevelData() const;

  // The list ab_level_progression selects; a selector outside the lists
  // falls back to the default one (logged once per value). None without lists.
  const ProgressionLevels* ActiveList();
  static const ProgressionLevels* ActiveListOf(LevelController* controller) {
    return controller ? controller->ActiveList() : nullptr;
  }

  std::vector<ProgressionLevels> progressions;
  int totalLevels = 1;
  engine::Handle<LevelData> currentLevelData;
  engine::Handle<engine::GameObject> currentLevel;
  engine::Handle<engine::GameObject> previousLevel;
  int currentLevelIndex = -1;

  // Creates the field gems at the hotspots, under the level's gem parent;
  // without it no gems appear.
  engine::Handle<GemSpawnSystem> gemSpawnSystem;

  // The ground around the slot a level slides into (the platform and the
  // link to it), in world space: a level's walls stay open where it meets
  // them. Every level gets its walls when it is created; they slide with it.
  std::vector<GroundPiece> surroundings;
  WallSettings wallSettings;

  // Handed over when the scene is wired (game/world/SceneWiring.cpp).
  engine::Handle<EconomyManager> economyManager;
  engine::Handle<GameManager> gameManager;

 private:
  void UpdateTier(int level);
  // The level at `index` of `list`, or the list's first entry when that one
  // is missing or broken; none when neither can be made.
  engine::GameObject* CreateLevel(const ProgressionLevels& list, int index);
  engine::GameObject* TryInstantiate(const std::string& name);
  void AddBoundaries(engine::GameObject& level) const;

  int complainedSelector_ = -1;
};

}  // namespace game

// A check scene for the HUD in a real window: the game scene of a returning
// player (level 2) whose mastery bar is held at kMasteryFill, so a screenshot
// shows the bar's fill, its empty part and a reached and an unreached star;
// its map variant opens the level map over it.
#pragma once

#include "game/model/GameSettings.h"

namespace engine {
class World;
}

namespace game {

struct HudTestLayout {
  static constexpr const char* kName = "hud-test";
  static constexpr int kBuildIndex = 7;
  static constexpr float kMasteryFill = 0.7f;
  // The same scene with the level map open over it.
  static constexpr const char* kMapName = "map-test";
  static constexpr int kMapBuildIndex = 10;
};

void RegisterHudTestScene(engine::World& world, const GameSettings& settings = {});

}  // namespace game

// A check scene for the HUD in a real window: the game scene of a returning
// player (level 2) whose mastery bar is held at kMasteryFill, so a screenshot
// shows the bar's fill, its empty part and a reached and an unreached star.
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
};

void RegisterHudTestScene(engine::World& world, const GameSettings& settings = {});

}  // namespace game

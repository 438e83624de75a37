// The game's scenes by build index: the splash (0) and the game scene (1).
#pragma once

#include "game/model/GameSettings.h"

namespace engine {
class World;
}

namespace game {

constexpr int kSplashScene = 0;
constexpr int kGameScene = 1;

// The game scene is built with `settings` each time it loads.
void RegisterGameScenes(engine::World& world, const GameSettings& settings = {});

}  // namespace game

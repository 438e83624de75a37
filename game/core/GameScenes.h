// The game's scenes by build index: the splash (0) and the game scene (1).
#pragma once

namespace engine {
class World;
}

namespace game {

constexpr int kSplashScene = 0;
constexpr int kGameScene = 1;

void RegisterGameScenes(engine::World& world);

}  // namespace game

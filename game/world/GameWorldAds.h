// The ads of the game scene: the local ad service with its settings
// (resources/config/ads.json, then the launcher's overrides), the ads system
// that talks to it and the game-facing ads manager. Both managers outlive
// the scene, so a second load only adds copies that remove themselves.
#pragma once

#include "game/model/GameSettings.h"

namespace engine {
class World;
}

namespace game {

class AdsManager;

AdsManager* CreateAds(engine::World& world, const GameSettings& settings);

}  // namespace game

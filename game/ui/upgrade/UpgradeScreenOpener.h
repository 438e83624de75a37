// Opens the harvester upgrade screen once the game scene has started, as
// the harvester's arrival at the upgrade station would.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace game {

class GameManager;

inline constexpr const char* kUpgradeScreenSceneName = "upgrade-screen";

class UpgradeScreenOpener : public engine::Component {
 public:
  void Update() override;
  // Handed over when the scene is wired (game/world/SceneWiring.cpp).
  engine::Handle<GameManager> gameManager;
};

}  // namespace game

// The cutter's look cycles through three sets, one per harvester tier.
#pragma once

#include <array>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class GameObject;
}

namespace game {

class UpgradeManager;

class UpgradeWheelTexture : public engine::Component {
 public:
  void Start() override;
  void OnDestroy() override;
  void UpdateTexture();

  std::array<engine::Handle<engine::GameObject>, 3> textures;

  // Handed over when the scene is wired (game/world/SceneWiring.cpp).
  engine::Handle<UpgradeManager> upgradeManager;

 private:
  void Show(int tier, bool on);
  bool subscribed_ = false;
};

}  // namespace game

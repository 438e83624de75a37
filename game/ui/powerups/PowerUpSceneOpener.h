// Shows the power-ups once the game scene has started, for looking at them
// and for their window test: infinite capacity is taken at once (its
// countdown on the side, the infinite storage bar), and an infinite-power
// pickup is thrown so that its offer slides up and stays.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace game {

class GameManager;

inline constexpr const char* kPowerUpsSceneName = "power-ups";

class PowerUpSceneOpener : public engine::Component {
 public:
  void Update() override;

  engine::Handle<GameManager> gameManager;

 private:
  bool thrown_ = false;
};

}  // namespace game

// A trigger in a level that throws one pickup of its kind when the
// harvester drives through it, once.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/model/GameEnums.h"

namespace game {

class PowerUpManager;

class PowerUpSpawner : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override;

  GameEnums::PowerUpType powerUpType = GameEnums::PowerUpType::InfiniteCapacity;

  // Handed over when the scene is wired (game/world/SceneWiring.cpp).
  engine::Handle<PowerUpManager> powerUpManager;
};

}  // namespace game

// A power-up pickup in the field: thrown out of the harvester in an arc, it
// lands a few units ahead (behind when a boundary is ahead), offers itself
// through the power-up panel, reopens the offer when the harvester comes
// close again, and leaves after its display time, when it is taken, or
// when the harvester is back on the platform as it lands. Leaving marks its
// kind as met: from then on it is no longer free.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Connection.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Object.h"
#include "engine/time/Task.h"
#include "game/model/GameEnums.h"

namespace game {

class GameManager;
class PowerUpManager;

class PowerUp : public engine::Component {
 public:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void PowerUpLanded();
  void TurnBackOn() { shouldTurnOff = false; }
  void PowerUpUiClosed() { isClosedPowerUpByUser = true; }
  void CheckForPlayer();
  void UnHookEvents();
  void DestroyPowerUp(GameEnums::PowerUpType type);

  // Where it lands, from where it is thrown: see the file comment.
  engine::Vec3 LandingPoint(engine::Vec3 from) const;
  bool Leaving() const { return leaving_; }

  // Scene values (the template's).
  GameEnums::PowerUpType powerUpType = GameEnums::PowerUpType::InfiniteCapacity;
  float speed = 90.0f;
  engine::Vec3 axis{0.0f, 1.0f, 0.0f};
  float closePopupAfterSeconds = 2.0f;
  engine::LayerMask layerMask = engine::kAllLayers;

  float timeSinceEnteredPowerup = 0.0f;
  bool enteredPowerUp = false;
  bool powerUpLanededOnField = false;
  bool shouldShowPopup = false;
  bool shouldTurnOff = true;
  bool isClosedPowerUpByUser = false;
  float m_MaxDistance = 0.1f;

  // Handed over when the scene is wired (game/world/SceneWiring.cpp).
  engine::Handle<GameManager> gameManager;
  engine::Handle<PowerUpManager> powerUpManager;

 private:
  engine::Task FlyAndLand();
  engine::Task DestroyAfter(float seconds);
  bool HarvesterOnPlatform() const;

  engine::Connections hooks_;
  bool leaving_ = false;
};

}  // namespace game

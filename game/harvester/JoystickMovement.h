// Drives the harvester's body from the on-screen joystick in the physics
// step: the stick's direction on the ground plane times the moving speed,
// turning smoothly toward it; letting go stops the harvester at once.
#pragma once

#include "engine/core/Math.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VirtualJoystick.h"

namespace game {

class GameManager;

class JoystickMovement : public engine::Component {
 public:
  void Start() override;
  void FixedUpdate() override;
  void OnCollisionExit(const engine::Collision& collision) override;

  void SetMovingSpeed(float speed);
  void ResetSpeed();
  // Not used by the game flow; kept for tuning.
  void DecreaseSpeed(float percent);
  void SetTurningSpeed(float speed) { turnSpeed = speed; }
  float GetMovingSpeed() const { return movingSpeed; }
  float GetTurnSpeed() const { return turnSpeed; }
  float GetDefaultMovingSpeed() const { return defaultMovingSpeed; }
  float GetDefaultTurnSpeed() const { return defaultTurnSpeed; }
  // The speed on open ground with the truck speed bought so far.
  float TopSpeed() const { return defaultMovingSpeed + TruckSpeedIncrement(); }
  bool IsHarvesterMoving() const { return isBeingDraggged; }
  void SetCuttingGrassState(bool toggle);
  void StopHarvester();

  engine::Handle<engine::VirtualJoystick> joystick;
  float defaultMovingSpeed = 0.0f;
  float defaultTurnSpeed = 0.0f;
  float movingSpeed = 0.0f;
  float turnSpeed = 0.0f;
  float maxTruckMovingSpeedUpgrade = 0.0f;
  engine::Event<> OnDragStart;
  engine::Event<> OnDragEnd;
  bool isBeingDraggged = false;
  bool isCuttingGrass = false;
  float speedUpgradeIncrement = 0.0f;

  // Handed over when the scene is wired (game/world/SceneWiring.cpp).
  engine::Handle<GameManager> gameManager;

 private:
  bool JoystickActive() const;
  void Steer(float vertical, float horizontal);
  void TurnToward(const engine::Vec3& direction);
  void Release();
  float TruckSpeedIncrement() const;

  engine::Rigidbody* body() const { return body_.get(); }
  engine::Handle<engine::Rigidbody> body_;
};

}  // namespace game

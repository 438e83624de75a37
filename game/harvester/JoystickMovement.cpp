// The steering's physics step and its speeds.
#include "game/harvester/JoystickMovement.h"

#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/VirtualJoystick.h"
#include "game/core/GameManager.h"
#include "game/harvester/PlayerController.h"
#include "game/model/SavedKeys.h"

namespace game {
namespace {

// The truck-speed upgrade's levels run 0..kTruckSpeedLevels.
constexpr float kTruckSpeedLevels = 10.0f;

}  // namespace

void JoystickMovement::Start() {
  movingSpeed = defaultMovingSpeed;
  turnSpeed = defaultTurnSpeed;
  body_ = gameObject().GetComponent<engine::Rigidbody>();
  speedUpgradeIncrement = TruckSpeedIncrement();
  // The scene's one stick, when none was set: the canvas is built apart.
  if (!joystick) joystick = world().FindObjectOfType<engine::VirtualJoystick>(true);
}

bool JoystickMovement::JoystickActive() const {
  engine::VirtualJoystick* stick = joystick.get();
  return stick && stick->gameObject().activeInHierarchy();
}

void JoystickMovement::FixedUpdate() {
  if (!JoystickActive()) return;
  // The finger that holds the stick steers, whichever finger came down
  // first: a tap elsewhere must neither take the steering nor end it.
  const engine::Input& input = world().system<engine::Input>();
  int finger = joystick->fingerId();
  const engine::Touch* touch =
      finger == engine::VirtualJoystick::kNoFinger ? nullptr : input.FindTouch(finger);
  bool held = touch && !touch->ended();
  if (held && touch->phase == engine::TouchPhase::Began) isBeingDraggged = false;
  if (held) {
    Steer(joystick->Vertical(), joystick->Horizontal());
  } else {
    Release();
    ResetSpeed();
  }
}

void JoystickMovement::Steer(float vertical, float horizontal) {
  engine::Rigidbody* rb = body();
  if (!rb) return;
  if ((vertical != 0.0f || horizontal != 0.0f) && !isBeingDraggged) {
    isBeingDraggged = true;
    // A truck speed bought since the last drive counts from this one on.
    if (!isCuttingGrass) speedUpgradeIncrement = TruckSpeedIncrement();
    OnDragStart.Raise();
    rb->SetKinematic(false);
  }
  // Not normalised: a half push drives at half speed.
  engine::Vec3 direction = engine::Vec3(0, 0, 1) * vertical + engine::Vec3(1, 0, 0) * horizontal;
  engine::Vec3 ground = direction * (movingSpeed + speedUpgradeIncrement);
  // The fall is left to gravity so the harvester never floats off a ledge.
  rb->SetVelocity(engine::Vec3(ground.x, rb->velocity().y, ground.z));
  if (direction != engine::Vec3(0.0f)) TurnToward(direction);
}

void JoystickMovement::TurnToward(const engine::Vec3& direction) {
  float t = engine::Clamp01(world().time().deltaTime() * turnSpeed);
  engine::Quat target = engine::LookRotation(direction);
  transform().SetRotation(glm::slerp(transform().rotation(), target, t));
}

void JoystickMovement::Release() {
  isBeingDraggged = false;
  StopHarvester();
  OnDragEnd.Raise();
}

void JoystickMovement::OnCollisionExit(const engine::Collision&) { Release(); }

void JoystickMovement::StopHarvester() {
  if (engine::Rigidbody* rb = body()) {
    rb->SetKinematic(true);
    rb->SetVelocity(engine::Vec3(0.0f));
  }
}

void JoystickMovement::SetMovingSpeed(float speed) {
  movingSpeed = speed;
  float ratio = defaultMovingSpeed != 0.0f ? speed / defaultMovingSpeed : 1.0f;
  PlayerController::OnHarvesterSpeedChanged.Raise(ratio);
}

void JoystickMovement::ResetSpeed() {
  PlayerController::OnHarvesterSpeedChanged.Raise(1.0f);
  movingSpeed = defaultMovingSpeed;
  turnSpeed = defaultTurnSpeed;
}

void JoystickMovement::DecreaseSpeed(float percent) {
  movingSpeed = defaultMovingSpeed - percent / 100.0f * defaultMovingSpeed;
  turnSpeed = defaultTurnSpeed - percent / 100.0f * defaultTurnSpeed;
}

void JoystickMovement::SetCuttingGrassState(bool toggle) {
  GameManager* gm = gameManager.get();
  if (toggle && gm && !gm->hasStartedHarvestingLevel) {
    gm->hasStartedHarvestingLevel = true;
    gm->OnHarvestingCurrentLevelStarted.Raise();
  }
  isCuttingGrass = toggle;
  speedUpgradeIncrement = toggle ? 0.0f : TruckSpeedIncrement();
}

float JoystickMovement::TruckSpeedIncrement() const {
  float level = Saved<float>(world().store(), keys::kTruckSpeed).Get();
  return level / kTruckSpeedLevels * maxTruckMovingSpeedUpgrade;
}

}  // namespace game

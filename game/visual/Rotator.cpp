/*
 * Spins its object about axis while isMoving is set. Drag events switch that flag, and the
 * harvester's speed event sets currentSpeed. The drag handlers come and go with enabling, but the
 * speed handler stays from Start to OnDestroy, so a disabled tyre still keeps up with the speed.
 */
#include "game/visual/Rotator.h"

#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/harvester/JoystickMovement.h"
#include "game/harvester/PlayerController.h"

namespace game {

void Rotator::Start() {
  currentSpeed = speed;
  if (!speedSubscribed_) {
    PlayerController::OnHarvesterSpeedChanged.Add(this, &Rotator::ChangeTyreSpeed);
    speedSubscribed_ = true;
  }
  // The steering may be set only after OnEnable ran in the same batch.
  ListenToDrags(true);
}

void Rotator::OnEnable() { ListenToDrags(true); }
void Rotator::OnDisable() { ListenToDrags(false); }

void Rotator::OnDestroy() {
  ListenToDrags(false);
  // The event is static and can outlive this component, so its handler has to come off here.
  PlayerController::OnHarvesterSpeedChanged.Remove(this, &Rotator::ChangeTyreSpeed);
}

void Rotator::ListenToDrags(bool on) {
  JoystickMovement* steering = joystickMovement.get();
  if (!steering || listening_ == on) return;
  listening_ = on;
  if (on) {
    steering->OnDragStart.Add(this, &Rotator::DragStart);
    steering->OnDragEnd.Add(this, &Rotator::DragEnd);
  } else {
    steering->OnDragStart.Remove(this, &Rotator::DragStart);
    steering->OnDragEnd.Remove(this, &Rotator::DragEnd);
  }
}

void Rotator::Update() {
  if (isMoving) transform().Rotate(axis * currentSpeed * world().time().frameTime());
}

}  // namespace game

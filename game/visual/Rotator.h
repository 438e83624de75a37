// Turns a tyre while the harvester is driven: drag start and end of the
// steering switch it, and the harvester's speed ratio scales its spin.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace game {

class JoystickMovement;

class Rotator : public engine::Component {
 public:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

  void ChangeTyreSpeed(float ratio) { currentSpeed = speed * ratio; }
  void DragStart() { isMoving = true; }
  void DragEnd() { isMoving = false; }

  float speed = 0.0f;
  engine::Vec3 axis{1.0f, 0.0f, 0.0f};
  engine::Handle<JoystickMovement> joystickMovement;
  bool isMoving = false;
  float currentSpeed = 0.0f;

 private:
  void ListenToDrags(bool on);
  bool listening_ = false;
  bool speedSubscribed_ = false;
};

}  // namespace game

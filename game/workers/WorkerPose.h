// Poses a worker's model from its animation state: standing with a slow
// breath when idle, swinging its legs and arms when walking, faster and wider
// with a lean when running.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace game::Worker_AI {

class WorkerPose : public engine::Component {
 public:
  void LateUpdate() override;

  engine::Handle<engine::Animator> animator;
  engine::Handle<engine::GameObject> body, leftLeg, rightLeg, leftArm, rightArm;

 private:
  float phase_ = 0.0f;
};

}  // namespace game::Worker_AI

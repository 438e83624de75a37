// Spins its object about `axis` at `speed` degrees a second while switched on.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace game {

class TweenAxisRotation : public engine::Component {
 public:
  void Update() override {
    if (shouldRotate) transform().Rotate(axis * speed * world().time().frameTime());
  }
  void ToggleRotation(bool toggle) { shouldRotate = toggle; }

  float speed = 0.0f;
  engine::Vec3 axis{0.0f, 1.0f, 0.0f};
  bool shouldRotate = true;
};

}  // namespace game

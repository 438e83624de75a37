// Turns its object about its forward axis at `rotationSpeed` degrees a second.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace game {

class TweenRotation : public engine::Component {
 public:
  void Update() override {
    transform().Rotate(engine::Vec3(0.0f, 0.0f, 1.0f) * rotationSpeed * world().time().frameTime());
  }

  float rotationSpeed = 50.0f;
};

}  // namespace game

// Spins its object about `axis` at `speed` degrees a second, every frame.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace game {

class BladeRotator : public engine::Component {
 public:
  void Update() override { transform().Rotate(axis * speed * world().time().frameTime()); }
  void ChangeSpeed(float value) { speed = value; }

  float speed = 0.0f;
  engine::Vec3 axis{0.0f, 1.0f, 0.0f};
};

}  // namespace game

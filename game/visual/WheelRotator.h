// Spins its object about `axis` at `speed` degrees a second, every frame
// (the cutter's reel).
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace game {

class WheelRotator : public engine::Component {
 public:
  void Update() override { transform().Rotate(axis * speed * world().time().frameTime()); }

  float speed = 0.0f;
  engine::Vec3 axis{1.0f, 0.0f, 0.0f};
};

}  // namespace game

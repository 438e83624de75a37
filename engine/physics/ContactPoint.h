// One touching point of a collision, seen from the object that receives it.
#pragma once

#include "engine/core/Math.h"

namespace engine {

struct ContactPoint {
  Vec3 point{0.0f};
  Vec3 normal{0.0f};        // from the other collider towards this one
  float separation = 0.0f;  // negative while the shapes overlap
};

}  // namespace engine

// Sweeping a shape along a straight line against another shape: where it
// first touches. A sweep that starts already overlapping the target does
// not hit it, the same rule as for rays starting inside.
#pragma once

#include "engine/physics/WorldShape.h"

namespace engine::shapecast {

struct CastResult {
  float distance = 0.0f;
  Vec3 normal{0.0f};  // the target's surface normal, facing the moving shape
  Vec3 point{0.0f};   // on the target's surface
};

// `dir` is unit length.
bool Cast(const WorldShape& moving, const Vec3& dir, float maxDist, const WorldShape& target,
          CastResult& out);

}  // namespace engine::shapecast

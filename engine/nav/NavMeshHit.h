// The answer of a point or ray query on the walkable area.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Object.h"

namespace engine {

class NavMeshSurface;

struct NavMeshHit {
  // Sampling: a point was found. Raycast: an edge stopped the ray.
  bool hit = false;
  Vec3 position{0.0f};
  // Raycast: along the floor, away from the edge that stopped the ray.
  Vec3 normal{0.0f};
  // Sampling: from the query point. Raycast: from the ray's start.
  float distance = 0.0f;
  Handle<NavMeshSurface> surface;
};

}  // namespace engine

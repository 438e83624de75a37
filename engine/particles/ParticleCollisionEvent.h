// One piece that touched a collider during the last physics step.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Object.h"

namespace engine {

class Collider;

struct ParticleCollisionEvent {
  // World space: the collider's point nearest the piece, which is the
  // piece's centre when the piece was inside the collider.
  Vec3 intersection{0.0f};
  Vec3 position{0.0f};  // the piece's centre in world space
  Vec3 velocity{0.0f};  // the piece's world velocity (its patch's motion over the step)
  Handle<Collider> collider;
};

}  // namespace engine

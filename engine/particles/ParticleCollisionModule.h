// How a particle system's pieces meet colliders. A piece touches a collider
// when the collider comes within the piece's radius (half its size, times
// radiusScale) of its centre; trigger colliders count unless `triggers` says
// otherwise, since the harvester's cutter may well be a trigger. A touching
// piece is reported once and removed. With sendCollisionMessages off the
// pieces are still cut and their events can still be read, but no
// OnParticleCollision goes out.
#pragma once

#include "engine/physics/QueryTriggers.h"
#include "engine/scene/Layers.h"

namespace engine {

struct ParticleCollisionModule {
  bool enabled = false;
  float radiusScale = 1.0f;
  LayerMask collidesWith = kAllLayers;
  bool sendCollisionMessages = true;
  QueryTriggers triggers = QueryTriggers::Collide;
};

}  // namespace engine

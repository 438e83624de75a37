// What a renderer needs to draw a particle system's pieces: one mesh kind,
// colour and size shared by every piece of the system.
#pragma once

#include "engine/core/Math.h"

namespace engine {

enum class ParticleMesh { Quad, Cube, Sphere, Stalk };

struct ParticleRenderData {
  ParticleMesh mesh = ParticleMesh::Cube;
  Vec4 color{1.0f};    // RGBA, 0..1
  float size = 0.25f;  // edge length (or diameter) in the system's local units
};

}  // namespace engine

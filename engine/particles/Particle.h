// One crop piece: where it sits in its system's local space. Pieces never
// move relative to their patch; the patch's transform places them in the world.
#pragma once

#include "engine/core/Math.h"

namespace engine {

struct Particle {
  Vec3 position{0.0f};
};

}  // namespace engine

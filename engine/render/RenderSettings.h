// Scene-wide look: the colour behind everything and the ambient light that
// keeps faces turned away from the sun readable.
#pragma once

#include "engine/core/Math.h"

namespace engine {

struct RenderSettings {
  Vec4 clearColor{0.53f, 0.75f, 0.92f, 1.0f};
  Vec3 ambient{0.4f};
};

}  // namespace engine

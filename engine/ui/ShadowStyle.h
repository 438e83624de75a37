// A soft drop shadow under an Image or a Text, in canvas units so it scales
// with the layout: the shape moved by `offset` (y up) and blurred over
// `blur`. A transparent colour draws none.
#pragma once

#include "engine/core/Math.h"

namespace engine {

struct ShadowStyle {
  Vec4 color{0.0f};
  Vec2 offset{0.0f};
  float blur = 0.0f;

  bool shown() const { return color.w > 0.0f; }
};

}  // namespace engine

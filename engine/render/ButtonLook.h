// How the buttons above a graphic change it as it is drawn: screen points map
// to scale * p + offset, colours are multiplied by tint and keep
// `saturation` of their colour. Nested buttons compose.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/UiDrawList.h"

namespace engine {

class Button;

struct ButtonLook {
  float scale = 1.0f;
  Vec2 offset{0.0f};
  Vec4 tint{1.0f};
  float saturation = 1.0f;

  // This look with a button's own (pressed or disabled) inside it.
  ButtonLook Within(const Button& button) const;
  UiRect Apply(const UiRect& r) const {
    return {r.x * scale + offset.x, r.y * scale + offset.y, r.width * scale, r.height * scale};
  }
};

}  // namespace engine

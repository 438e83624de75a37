// One gamepad as the game reads it, in the standard layout that GLFW's
// gamepad mapping and the browser's "standard" mapping share.
#pragma once

#include "engine/core/Math.h"

namespace engine {

struct GamepadState {
  Vec2 leftStick{0.0f};  // x to the right, y up (the platforms' y points down)
  bool dpadUp = false;
  bool dpadDown = false;
  bool dpadLeft = false;
  bool dpadRight = false;
  bool east = false;  // B, or circle: back, as Escape
};

}  // namespace engine

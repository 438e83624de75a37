// What a Selectable is told about the pointer that pressed it.
#pragma once

#include "engine/core/Math.h"

namespace engine {

class GameObject;

struct PointerEventData {
  int pointerId = 0;
  Vec2 position{0.0f};       // pixels, origin bottom-left
  Vec2 pressPosition{0.0f};  // where the press began
  Vec2 delta{0.0f};          // since the previous event of this pointer
  // The pointer is over the object it pressed (or one of its children) now.
  bool overPressed = false;
  // The topmost raycast target under the pointer now, if any.
  GameObject* hit = nullptr;
};

}  // namespace engine

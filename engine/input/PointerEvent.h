// What Input tells the UI router at the moment a touch change takes effect.
#pragma once

#include "engine/core/Math.h"

namespace engine {

enum class PointerAction { Down, Move, Up, Cancel };

struct PointerEvent {
  int pointerId = 0;
  PointerAction action = PointerAction::Down;
  Vec2 position{0.0f};
  Vec2 startPosition{0.0f};
  Vec2 delta{0.0f};  // since the previous event of this pointer
};

}  // namespace engine

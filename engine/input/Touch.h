// One finger (or the mouse) on the screen as the game sees it during a frame.
#pragma once

#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position{0.0f};       // pixels, origin bottom-left
  Vec2 startPosition{0.0f};  // where it began
  Vec2 deltaPosition{0.0f};  // moved since the previous frame
  TouchPhase phase = TouchPhase::Began;

  bool ended() const { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
};

}  // namespace engine

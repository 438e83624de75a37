// What an autoplay bot may do in one frame, which is what a player's fingers
// can do: hold the on-screen stick pushed some way (or keep off it) and tap
// points of the screen. A policy decides this from what its game shows it;
// the AutoplayDriver turns the decision into touches.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct AutoplayAction {
  // x to the right, y up, each in [-1, 1] and held inside the unit circle as
  // the stick holds it; none lifts the finger off the stick.
  std::optional<Vec2> stick;
  // Screen pixels, origin bottom-left.
  std::vector<Vec2> taps;
};

class AutoplayPolicy {
 public:
  virtual ~AutoplayPolicy() = default;
  // Called between frames; the action takes effect in the next one.
  virtual AutoplayAction Decide() = 0;
};

}  // namespace engine

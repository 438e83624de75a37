// How the frame-stepped fades and scale pulses run: once from the initial
// to the final value, or back and forth without end.
#pragma once

namespace game {

enum class TweenType { Once = 0, PingPong = 1 };

// One frame of a fade or pulse: `percent` moves by `step`, once up to just
// past 1, or back and forth with `goingUp` marking the way it moves next
// (while set it falls; below 0 it turns, above 1 it turns again).
inline void StepLerpPercent(TweenType type, float step, float& percent, bool& goingUp) {
  if (type == TweenType::Once) {
    if (percent <= 1.0f) percent += step;
    return;
  }
  if (goingUp) {
    percent -= step;
    goingUp = percent >= 0.0f;
  } else {
    percent += step;
    if (percent > 1.0f) goingUp = true;
  }
}

}  // namespace game

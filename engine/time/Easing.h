// Easing curves for tweens: each maps linear progress in [0, 1] to eased
// progress that starts at 0 and ends at 1 (Back and Elastic pass outside that
// range on the way). The punch curve is separate because it returns to 0.
#pragma once

namespace engine {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
  InElastic,
  OutElastic,
  InOutElastic,
};

// Eased progress; t is clamped to [0, 1] and the ends are exact, so a tween's
// last step lands exactly on its target.
float EaseValue(Ease ease, float t);

// Rises to 1 at kPunchPeak, then swings back and forth with shrinking
// amplitude and settles at 0 at t = 1.
constexpr float kPunchPeak = 0.2f;
float PunchCurve(float t);

}  // namespace engine

// Easing curves against values worked out by hand, and the punch curve's shape.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/time/Easing.h"

namespace engine {
namespace {

// This list is kept by hand. The endpoint and continuity tests loop over it, so a curve left out
// here gets neither check.
const std::vector<Ease> kAllEases = {
    Ease::Linear,      Ease::InSine,    Ease::OutSine,    Ease::InOutSine,    Ease::InQuad,
    Ease::OutQuad,     Ease::InOutQuad, Ease::InCubic,    Ease::OutCubic,     Ease::InOutCubic,
    Ease::InBack,      Ease::OutBack,   Ease::InOutBack,  Ease::InBounce,     Ease::OutBounce,
    Ease::InOutBounce, Ease::InElastic, Ease::OutElastic, Ease::InOutElastic,
};

struct EaseCase {
  Ease ease;
  float t;
  float expected;
};

// In-out rows are mostly half of an in curve: InOutQuad at 0.25 is InQuad(0.5) / 2 = 0.125.
// InBounce mirrors OutBounce, 1 - 0.765625 = 0.234375. InOutBack breaks the pattern, since half of
// InBack(0.5) would be about -0.0438, so its row must be worked out separately.
TEST(Easing, MatchesHandWorkedValues) {
  const EaseCase cases[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::InOutCubic, 0.75f, 0.9375f},
      {Ease::InSine, 0.5f, 1.0f - std::sqrt(0.5f)},            // 1 - cos 45 deg
      {Ease::OutSine, 0.5f, std::sqrt(0.5f)},                  // sin 45 deg
      {Ease::InOutSine, 0.25f, (1.0f - std::sqrt(0.5f)) / 2},  // (1 - cos 45 deg) / 2
      {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::OutBounce, 0.25f, 0.47265625f},  // first arc: 7.5625 * 0.0625
      {Ease::OutBounce, 1.0f / 2.75f, 1.0f},  // first touch of the floor
      {Ease::OutBounce, 0.5f, 0.765625f},     // second arc
      {Ease::OutBounce, 0.8f, 0.94f},         // third arc
      {Ease::InBounce, 0.5f, 0.234375f},
      {Ease::InOutBounce, 0.25f, 0.1171875f},
      {Ease::InBack, 0.5f, -0.0876975f},  // 2.70158 / 8 - 1.70158 / 4
      {Ease::OutBack, 0.5f, 1.0876975f},
      {Ease::InOutBack, 0.25f, -0.0996818f},
      {Ease::InElastic, 0.5f, -0.015625f},  // -(1/32) sin(pi/6)
      {Ease::OutElastic, 0.5f, 1.015625f},  // (1/32) sin(5pi/6) + 1
      {Ease::InOutElastic, 0.25f, 0.0119694f},
  };
  for (const EaseCase& c : cases)
    EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f)
        << "ease " << static_cast<int>(c.ease) << " at " << c.t;
}

TEST(Easing, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
  for (Ease ease : kAllEases) {
    // Equality is exact because a tween that finishes on a value such as 0.9999999 would stop just
    // short of its target.
    EXPECT_EQ(EaseValue(ease, 0.0f), 0.0f) << static_cast<int>(ease);
    EXPECT_EQ(EaseValue(ease, 1.0f), 1.0f) << static_cast<int>(ease);
    // Progress outside [0, 1] is held at the ends.
    EXPECT_EQ(EaseValue(ease, -0.5f), 0.0f) << static_cast<int>(ease);
    EXPECT_EQ(EaseValue(ease, 1.5f), 1.0f) << static_cast<int>(ease);
  }
}

TEST(Easing, CurvesAreContinuousNearTheEnds) {
  // A curve with a wrong constant jumps at 0 or 1 instead of meeting the end values.
  for (Ease ease : kAllEases) {
    // At a distance of 1e-4 from the end, a bound of 2e-3 allows an average slope of up to 20.
    // Steep curves pass, while a jump larger than the bound fails.
    EXPECT_NEAR(EaseValue(ease, 1e-4f), 0.0f, 2e-3f) << static_cast<int>(ease);
    EXPECT_NEAR(EaseValue(ease, 1.0f - 1e-4f), 1.0f, 2e-3f) << static_cast<int>(ease);
  }
}

TEST(Easing, InOutCurvesMeetAtTheMiddle) {
  const Ease inOut[] = {Ease::InOutSine, Ease::InOutQuad,   Ease::InOutCubic,
                        Ease::InOutBack, Ease::InOutBounce, Ease::InOutElastic};
  for (Ease ease : inOut) {
    EXPECT_NEAR(EaseValue(ease, 0.5f), 0.5f, 1e-5f) << static_cast<int>(ease);
    // The value at exactly 0.5 comes from one half of the curve. Comparing both sides of the seam
    // also catches a second half that starts at the wrong height.
    EXPECT_NEAR(EaseValue(ease, 0.4999f), EaseValue(ease, 0.5001f), 5e-3f)
        << static_cast<int>(ease);
  }
}

TEST(Easing, BackUndershootsBeforeAndOvershootsAfter) {
  // With the constants from the table above, InBack(0.2) is 2.70158 * 0.008 - 1.70158 * 0.04,
  // about -0.046.
  EXPECT_LT(EaseValue(Ease::InBack, 0.2f), 0.0f);
  EXPECT_GT(EaseValue(Ease::OutBack, 0.8f), 1.0f);
  EXPECT_LT(EaseValue(Ease::InOutBack, 0.1f), 0.0f);
  EXPECT_GT(EaseValue(Ease::InOutBack, 0.9f), 1.0f);
}

TEST(Easing, BounceStaysInsideTheRange) {
  for (Ease ease : {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce})
    for (int i = 0; i <= 100; ++i) {
      // Dividing the counter hits 0 and 1 exactly, which a running sum of 0.01 might miss.
      float v = EaseValue(ease, i / 100.0f);
      EXPECT_GE(v, 0.0f);
      EXPECT_LE(v, 1.0f + 1e-6f);
    }
}

TEST(PunchCurve, RisesToThePeakAndSettlesBackAtTheStart) {
  EXPECT_EQ(PunchCurve(0.0f), 0.0f);
  // Half way up the value is sin 45 degrees and not 0.5, so the rise is a quarter of a sine wave.
  EXPECT_NEAR(PunchCurve(kPunchPeak / 2), std::sqrt(0.5f), 1e-5f);
  EXPECT_NEAR(PunchCurve(kPunchPeak), 1.0f, 1e-6f);
  EXPECT_EQ(PunchCurve(1.0f), 0.0f);
  // A third of the way from the peak it has swung through the start to the other side.
  float third = kPunchPeak + (1.0f - kPunchPeak) / 3.0f;
  // The expected -4/9 is -(2/3)^2, with two thirds of the settling time still to go.
  EXPECT_NEAR(PunchCurve(third), -4.0f / 9.0f, 1e-5f);
  for (int i = 0; i <= 100; ++i) EXPECT_LE(PunchCurve(i / 100.0f), 1.0f + 1e-6f);
  // The curve has to flatten out before the end. A swing that faded in a straight line would still
  // be more than 0.001 away here and fail.
  EXPECT_NEAR(PunchCurve(0.999f), 0.0f, 1e-5f);
}

}  // namespace
}  // namespace engine

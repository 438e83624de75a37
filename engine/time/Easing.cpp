// The easing formulas, each written over t in (0, 1).
#include "engine/time/Easing.h"

#include <cmath>

#include "engine/core/Math.h"

namespace engine {
namespace {

constexpr float kBack = 1.70158f;             // about a 10% overshoot
constexpr float kBackInOut = kBack * 1.525f;  // the same overshoot over each half
// The sine is fed 10t, so one full swing lasts 0.3 of the tween. The in-out form feeds 20t with
// its own factor, which gives 0.225.
constexpr float kElastic = 2.0f * kPi / 3.0f;
constexpr float kElasticInOut = 2.0f * kPi / 4.5f;

float Cube(float x) { return x * x * x; }

// Four arcs of one parabola, shifted and raised so that neighbours meet at 1. The second is
// centred on 1.5/2.75 and reaches 0.5/2.75 to either side, so it dips by 7.5625 * (0.5/2.75)^2 =
// 0.25, hence the 0.75.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float Back(Ease ease, float t) {
  switch (ease) {
    case Ease::InBack:
      return (kBack + 1.0f) * Cube(t) - kBack * t * t;
    case Ease::OutBack:
      return 1.0f + (kBack + 1.0f) * Cube(t - 1.0f) + kBack * (t - 1.0f) * (t - 1.0f);
    default: {
      // u runs from 0 to 1 in the first half and from -1 to 0 in the second; both formulas give
      // 0.5 at t = 0.5, so the halves join.
      float u = 2.0f * t;
      if (t < 0.5f) return u * u * ((kBackInOut + 1.0f) * u - kBackInOut) / 2.0f;
      u -= 2.0f;
      return (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f) / 2.0f;
    }
  }
}

// The decaying exponential does not quite reach zero: OutElastic would give about 1.0005 at t = 1.
// EaseValue answers the ends itself, so that error is not seen there.
float Elastic(Ease ease, float t) {
  switch (ease) {
    case Ease::InElastic:
      return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kElastic);
    case Ease::OutElastic:
      return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * kElastic) + 1.0f;
    default: {
      float s = std::sin((20.0f * t - 11.125f) * kElasticInOut);
      if (t < 0.5f) return -std::exp2(20.0f * t - 10.0f) * s / 2.0f;
      return std::exp2(-20.0f * t + 10.0f) * s / 2.0f + 1.0f;
    }
  }
}

float Bounce(Ease ease, float t) {
  switch (ease) {
    case Ease::InBounce:
      return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
      return OutBounce(t);
    default:
      // Each half is a half-size bounce, the first one mirrored: t = 0.25 gives (1 - 0.765625) /
      // 2, about 0.117.
      return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                      : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
  }
}

float Polynomial(Ease ease, float t) {
  switch (ease) {
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2.0f * t * t : 1.0f - (2.0f - 2.0f * t) * (2.0f - 2.0f * t) / 2.0f;
    case Ease::InCubic:
      return Cube(t);
    case Ease::OutCubic:
      return 1.0f - Cube(1.0f - t);
    default:
      return t < 0.5f ? 4.0f * Cube(t) : 1.0f - Cube(2.0f - 2.0f * t) / 2.0f;
  }
}

float Sine(Ease ease, float t) {
  switch (ease) {
    case Ease::InSine:
      return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::OutSine:
      return std::sin(t * kPi / 2.0f);
    default:
      return (1.0f - std::cos(t * kPi)) / 2.0f;
  }
}

}  // namespace

float EaseValue(Ease ease, float t) {
  if (!(t > 0.0f)) return 0.0f;  // also maps NaN to the start
  if (t >= 1.0f) return 1.0f;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
    case Ease::OutSine:
    case Ease::InOutSine:
      return Sine(ease, t);
    case Ease::InBack:
    case Ease::OutBack:
    case Ease::InOutBack:
      return Back(ease, t);
    case Ease::InBounce:
    case Ease::OutBounce:
    case Ease::InOutBounce:
      return Bounce(ease, t);
    case Ease::InElastic:
    case Ease::OutElastic:
    case Ease::InOutElastic:
      return Elastic(ease, t);
    // Takes the Quad and Cubic curves. An Ease value added without a case here would end up in
    // Polynomial's default, InOutCubic.
    default:
      return Polynomial(ease, t);
  }
}

float PunchCurve(float t) {
  if (!(t > 0.0f) || t >= 1.0f) return 0.0f;
  // A quarter sine wave up to the peak: t = 0.1 gives sin(pi / 4), about 0.707.
  if (t < kPunchPeak) return std::sin(t / kPunchPeak * kPi / 2.0f);
  // Three half-swings after the peak, damped to nothing by the end.
  float u = (t - kPunchPeak) / (1.0f - kPunchPeak);
  float damp = (1.0f - u) * (1.0f - u);
  // The cosine starts at 1, so it joins the rise without a jump. At u = 1/3 it is -1 and damp is
  // 4/9, so the first swing back reaches about -0.44 there.
  return std::cos(3.0f * kPi * u) * damp;
}

}  // namespace engine

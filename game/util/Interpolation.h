// Interpolation that clamps its parameter and lands exactly on its ends, so
// a timed task's last step leaves the final value itself rather than one a
// rounding error away from it.
#pragma once

#include "engine/core/Math.h"

namespace game {

// `!(t > 0)` also catches a NaN parameter, which then reads as the start.
template <class V>
V LerpExact(const V& from, const V& to, float t) {
  if (!(t > 0.0f)) return from;
  if (t >= 1.0f) return to;
  return from + (to - from) * t;
}

inline double LerpExact(double from, double to, double t) {
  if (!(t > 0.0)) return from;
  if (t >= 1.0) return to;
  return from + (to - from) * t;
}

inline engine::Quat SlerpExact(const engine::Quat& from, const engine::Quat& to, float t) {
  if (!(t > 0.0f)) return from;
  if (t >= 1.0f) return to;
  return glm::slerp(from, to, t);
}

}  // namespace game

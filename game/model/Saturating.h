// Whole-number arithmetic for balances and prices that stops at the int32
// limits instead of wrapping: a huge tier or a corrupt saved value must not
// turn a reward or a balance negative.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace game {

inline int Saturate(int64_t value) {
  if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

inline int SaturatingAdd(int a, int b) { return Saturate(int64_t{a} + b); }
inline int SaturatingSub(int a, int b) { return Saturate(int64_t{a} - b); }
inline int SaturatingMul(int a, int b) { return Saturate(int64_t{a} * b); }

// Truncation toward zero, as floats become coins; NaN reads as 0.
inline int TruncToInt(float value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483648.0f) return std::numeric_limits<int>::max();
  if (value <= -2147483648.0f) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

}  // namespace game

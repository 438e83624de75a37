#include "engine/core/Random.h"

#include <cmath>
#include <utility>

namespace engine {

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  // Draw in 64 bits so that the span of any two ints fits.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
  std::uniform_int_distribution<uint64_t> dist(0, span - 1);
  return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(dist(engine_)));
}

float Random::Range(float min, float max) {
  if (max < min) std::swap(min, max);
  if (!(max > min)) return min;  // equal bounds, or NaN
  // 24 bits of mantissa drawn as an integer so that both ends are reachable.
  std::uniform_int_distribution<uint32_t> dist(0, 1u << 24);
  float t = static_cast<float>(dist(engine_)) / static_cast<float>(1u << 24);
  return min + (max - min) * t;
}

glm::vec2 Random::InsideUnitCircle() {
  float angle = Range(0.0f, 6.2831853f);
  float radius = std::sqrt(Value());
  return {std::cos(angle) * radius, std::sin(angle) * radius};
}

}  // namespace engine

// Seedable random numbers with the engine's ranges: integer ranges exclude the
// maximum, float ranges include it.
#pragma once

#include <cstdint>
#include <random>

#include <glm/vec2.hpp>

namespace engine {

class Random {
 public:
  explicit Random(uint32_t seed = 1) : engine_(seed) {}

  void Seed(uint32_t seed) { engine_.seed(seed); }

  // [min, maxExclusive); returns min when the range is empty.
  int Range(int min, int maxExclusive);
  // [min, max]; the bounds may come in either order.
  float Range(float min, float max);
  // [0, 1]
  float Value() { return Range(0.0f, 1.0f); }
  // A uniformly distributed point inside the unit circle.
  glm::vec2 InsideUnitCircle();

 private:
  std::mt19937 engine_;
};

}  // namespace engine

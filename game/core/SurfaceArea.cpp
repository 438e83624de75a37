/*
 * Adds up twice each triangle's area and halves the total once at the end.
 */
#include "game/core/SurfaceArea.h"

namespace game {

float CalculateSurfaceArea(const std::vector<float>& triangles) {
  double sum = 0.0;
  // Numbers after the last full nine are ignored: 20 values make two triangles.
  for (size_t i = 0; i + 9 <= triangles.size(); i += 9) {
    engine::Vec3 a(triangles[i], triangles[i + 1], triangles[i + 2]);
    engine::Vec3 b(triangles[i + 3], triangles[i + 4], triangles[i + 5]);
    engine::Vec3 c(triangles[i + 6], triangles[i + 7], triangles[i + 8]);
    sum += TwiceTriangleArea(a, b, c);
  }
  return static_cast<float>(sum * 0.5);
}

}  // namespace game

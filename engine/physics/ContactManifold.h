// Where two shapes touch: the separating normal (pointing from the second
// shape towards the first, the way the first would be pushed out), the gap
// (negative while they overlap) and up to eight touching points.
#pragma once

#include <array>

#include "engine/core/Math.h"

namespace engine {

struct ContactManifold {
  static constexpr int kMaxPoints = 8;

  Vec3 normal{0.0f, 1.0f, 0.0f};
  float separation = 0.0f;
  int pointCount = 0;
  std::array<Vec3, kMaxPoints> points{};

  void AddPoint(const Vec3& p) {
    if (pointCount < kMaxPoints) points[pointCount++] = p;
  }
  Vec3 Centroid() const {
    if (pointCount == 0) return Vec3(0.0f);
    Vec3 sum(0.0f);
    for (int i = 0; i < pointCount; ++i) sum += points[i];
    return sum / static_cast<float>(pointCount);
  }
  // The same contact seen from the other shape.
  ContactManifold Flipped() const {
    ContactManifold m = *this;
    m.normal = -normal;
    return m;
  }
};

}  // namespace engine

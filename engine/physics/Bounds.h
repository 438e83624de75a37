// An axis-aligned box given by its corners: the broad test before any exact
// shape test, in world space or in a particle patch's local space.
#pragma once

#include <limits>

#include "engine/core/Math.h"

namespace engine {

struct Bounds {
  Vec3 min{std::numeric_limits<float>::max()};
  Vec3 max{-std::numeric_limits<float>::max()};

  Bounds() = default;
  Bounds(const Vec3& lo, const Vec3& hi) : min(lo), max(hi) {}
  static Bounds FromCenter(const Vec3& center, const Vec3& extents) {
    return {center - extents, center + extents};
  }

  bool empty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
  Vec3 center() const { return (min + max) * 0.5f; }
  Vec3 extents() const { return (max - min) * 0.5f; }
  Vec3 size() const { return max - min; }

  void Encapsulate(const Vec3& p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
  void Encapsulate(const Bounds& b) {
    if (b.empty()) return;
    min = glm::min(min, b.min);
    max = glm::max(max, b.max);
  }
  Bounds Expanded(float amount) const { return {min - Vec3(amount), max + Vec3(amount)}; }
  bool Contains(const Vec3& p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z &&
           p.z <= max.z;
  }
  bool Intersects(const Bounds& o) const {
    return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y &&
           min.z <= o.max.z && max.z >= o.min.z;
  }
  // The box that holds this one after `m` (an affine matrix) moves it.
  Bounds Transformed(const Mat4& m) const {
    Bounds out;
    if (empty()) return out;
    for (int i = 0; i < 8; ++i) {
      Vec3 corner((i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z);
      out.Encapsulate(Vec3(m * Vec4(corner, 1.0f)));
    }
    return out;
  }
};

}  // namespace engine

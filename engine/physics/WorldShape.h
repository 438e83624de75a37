// A collider's shape placed in world space: an oriented box, or a capsule
// (a segment with a radius; a sphere is a capsule whose segment is a point).
// All exact geometry works on these, never on components.
#pragma once

#include "engine/core/Math.h"
#include "engine/physics/Bounds.h"

namespace engine {

struct WorldShape {
  enum class Kind { Box, Capsule };

  Kind kind = Kind::Box;
  Vec3 center{0.0f};               // box centre, capsule mid-point
  Quat rotation = QuatIdentity();  // boxes only
  Vec3 halfExtents{0.0f};          // boxes only
  Vec3 a{0.0f}, b{0.0f};           // capsule segment ends
  float radius = 0.0f;             // capsules only

  static WorldShape Box(const Vec3& center, const Quat& rotation, const Vec3& halfExtents);
  static WorldShape Capsule(const Vec3& a, const Vec3& b, float radius);
  static WorldShape Sphere(const Vec3& center, float radius) {
    return Capsule(center, center, radius);
  }

  bool isBox() const { return kind == Kind::Box; }
  // Finite, with positive extents.
  bool IsValid() const;
  Bounds bounds() const;
  WorldShape Translated(const Vec3& delta) const;
  Vec3 Axis(int i) const;  // box axes in world space

  // The point of the shape nearest to p (p itself when inside).
  Vec3 ClosestPoint(const Vec3& p) const;
  bool Contains(const Vec3& p) const;
  // Farthest point of the shape along dir.
  Vec3 Support(const Vec3& dir) const;
  // Entry of a ray (dir unit length) within maxDist. A ray that starts inside
  // the shape does not hit it, so a ray leaving a solid never reports its wall.
  bool Raycast(const Vec3& origin, const Vec3& dir, float maxDist, float& distance,
               Vec3& normal) const;

  Vec3 ToLocal(const Vec3& p) const { return glm::inverse(rotation) * (p - center); }
};

}  // namespace engine

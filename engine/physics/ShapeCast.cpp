#include "engine/physics/ShapeCast.h"

#include <limits>

#include "engine/physics/Narrowphase.h"

namespace engine::shapecast {
namespace {

constexpr float kTouch = 1e-4f;

// A sphere swept against a capsule is a ray against the capsule grown by the
// sphere's radius: exact.
bool SphereCapsule(const WorldShape& sphere, const Vec3& dir, float maxDist,
                   const WorldShape& target, CastResult& out) {
  WorldShape grown = WorldShape::Capsule(target.a, target.b, target.radius + sphere.radius);
  float t;
  Vec3 n;
  if (!grown.Raycast(sphere.center, dir, maxDist, t, n)) return false;
  out.distance = t;
  out.normal = n;
  out.point = sphere.center + dir * t - n * sphere.radius;
  return true;
}

// Two boxes moving apart along a line: each separating axis gives the span of
// time in which the projections overlap; the boxes touch when all spans do.
bool BoxBox(const WorldShape& moving, const Vec3& dir, float maxDist, const WorldShape& target,
            CastResult& out) {
  Vec3 ax[3] = {moving.Axis(0), moving.Axis(1), moving.Axis(2)};
  Vec3 bx[3] = {target.Axis(0), target.Axis(1), target.Axis(2)};
  float enter = -std::numeric_limits<float>::max(), exit = std::numeric_limits<float>::max();
  float faceEnter = enter;
  Vec3 normal(0.0f), faceNormal(0.0f);
  auto test = [&](Vec3 axis, bool isFace) {
    float len = glm::length(axis);
    if (len < 1e-4f) return true;
    axis /= len;
    float r = 0.0f;
    for (int i = 0; i < 3; ++i)
      r += moving.halfExtents[i] * std::fabs(glm::dot(ax[i], axis)) +
           target.halfExtents[i] * std::fabs(glm::dot(bx[i], axis));
    float gap = glm::dot(target.center - moving.center, axis);
    float speed = glm::dot(dir, axis);
    if (std::fabs(speed) < 1e-9f) return std::fabs(gap) <= r;
    float t0 = (gap - r) / speed, t1 = (gap + r) / speed;
    if (t0 > t1) std::swap(t0, t1);
    Vec3 n = speed > 0.0f ? -axis : axis;
    if (t0 > enter) {
      enter = t0;
      normal = n;
    }
    if (isFace && t0 > faceEnter) {
      faceEnter = t0;
      faceNormal = n;
    }
    exit = std::min(exit, t1);
    return enter <= exit;
  };
  for (int i = 0; i < 3; ++i)
    if (!test(ax[i], true) || !test(bx[i], true)) return false;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (!test(glm::cross(ax[i], bx[j]), false)) return false;
  if (enter < 0.0f || enter > maxDist || enter > exit) return false;
  if (faceEnter >= enter - 1e-4f) normal = faceNormal;  // a face touch, not an edge, when they tie
  out.distance = enter;
  out.normal = normal;
  ContactManifold m;
  WorldShape at = moving.Translated(dir * enter);
  out.point =
      narrowphase::Collide(at, target, 1e-3f, m) ? m.Centroid() : target.ClosestPoint(at.center);
  return true;
}

// General case: step forward by the current gap, which can never overshoot
// because the shapes approach at most one unit per unit moved.
bool Advance(const WorldShape& moving, const Vec3& dir, float maxDist, const WorldShape& target,
             CastResult& out) {
  float t = 0.0f;
  for (int i = 0; i < 96; ++i) {
    WorldShape at = moving.Translated(dir * t);
    ContactManifold m;
    narrowphase::Collide(at, target, std::numeric_limits<float>::max(), m);
    if (m.separation <= kTouch) {
      out.distance = t;
      out.normal = m.normal;
      out.point = m.Centroid();
      return true;
    }
    // The gap between convex shapes is convex along the line: once it stops
    // shrinking it never will.
    if (glm::dot(m.normal, dir) >= 0.0f) return false;
    t += m.separation;
    if (t > maxDist) return false;
  }
  return false;
}

}  // namespace

bool Cast(const WorldShape& moving, const Vec3& dir, float maxDist, const WorldShape& target,
          CastResult& out) {
  if (narrowphase::Overlaps(moving, target)) return false;
  bool movingSphere = !moving.isBox() && glm::length(moving.b - moving.a) <= 1e-6f;
  if (movingSphere && !target.isBox()) return SphereCapsule(moving, dir, maxDist, target, out);
  if (moving.isBox() && target.isBox()) return BoxBox(moving, dir, maxDist, target, out);
  return Advance(moving, dir, maxDist, target, out);
}

}  // namespace engine::shapecast

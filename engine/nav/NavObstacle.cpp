/*
 * Reduces collider shapes to flat footprints with a height span, and measures distances to them.
 * FromShape picks the footprint: capsules stay capsules, upright boxes keep their heading, and
 * other boxes grow to a rectangle along the frame's axes. Distance and Extent then branch on
 * `kind`, so only the fields that Box or Capsule filled in are read.
 */
#include "engine/nav/NavObstacle.h"

#include <algorithm>
#include <cmath>

#include "engine/nav/NavFrame.h"
#include "engine/physics/WorldShape.h"

namespace engine {
namespace {

Vec2 Flat(const Vec3& v) { return {v.x, v.z}; }

// A box whose up axis is near vertical keeps its turn in the frame.
NavObstacle UprightBox(const WorldShape& shape, const NavFrame& frame, float bottom, float top) {
  // FromShape sends only boxes whose up axis is nearly vertical, so this side is nearly level and
  // its flat part is long enough to normalize.
  Vec3 side = frame.DirectionToLocal(shape.Axis(0));
  Vec2 axis = glm::normalize(Flat(side));
  return NavObstacle::Box(Flat(frame.ToLocal(shape.center)), axis,
                          {shape.halfExtents.x, shape.halfExtents.z}, bottom, top);
}

NavObstacle TiltedBox(const WorldShape& shape, const NavFrame& frame, float bottom, float top) {
  // Starting inside out lets the first corner set both limits.
  Vec2 lo(1e30f), hi(-1e30f);
  for (int i = 0; i < 8; ++i) {
    Vec3 corner = shape.center;
    for (int k = 0; k < 3; ++k)
      corner += shape.Axis(k) * shape.halfExtents[k] * ((i >> k) & 1 ? 1.0f : -1.0f);
    Vec2 p = Flat(frame.ToLocal(corner));
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return NavObstacle::Box((lo + hi) * 0.5f, {1.0f, 0.0f}, (hi - lo) * 0.5f, bottom, top);
}

}  // namespace

NavObstacle NavObstacle::Box(const Vec2& center, const Vec2& axis, const Vec2& half, float bottom,
                             float top) {
  NavObstacle o;
  o.kind = Kind::Box;
  o.center = center;
  o.axis = axis;
  o.half = glm::abs(half);
  o.bottom = bottom;
  o.top = top;
  return o;
}

NavObstacle NavObstacle::Capsule(const Vec2& a, const Vec2& b, float radius, float bottom,
                                 float top) {
  NavObstacle o;
  o.kind = Kind::Capsule;
  o.a = a;
  o.b = b;
  o.radius = std::fabs(radius);
  o.bottom = bottom;
  o.top = top;
  return o;
}

NavObstacle NavObstacle::FromShape(const WorldShape& shape, const NavFrame& frame) {
  Bounds b = shape.bounds();
  // Heights become relative to the frame's origin, to match the flat coordinates taken through
  // ToLocal.
  float bottom = b.min.y - frame.origin.y, top = b.max.y - frame.origin.y;
  if (shape.kind == WorldShape::Kind::Capsule)
    return Capsule(Flat(frame.ToLocal(shape.a)), Flat(frame.ToLocal(shape.b)), shape.radius, bottom,
                   top);
  // 0.999 allows a lean of about 2.5 degrees; fabs lets a box standing upside down count as
  // upright too.
  if (std::fabs(shape.Axis(1).y) > 0.999f) return UprightBox(shape, frame, bottom, top);
  return TiltedBox(shape, frame, bottom, top);
}

float NavObstacle::Distance(const Vec2& p) const {
  if (kind == Kind::Capsule) {
    Vec2 ab = b - a;
    float len2 = glm::dot(ab, ab);
    // Clamping keeps the nearest point on the segment: with a = (0,0), b = (4,0), p = (6,0) and
    // radius 1, t is 24/16, cut to 1, and the distance is 2 - 1 = 1. Ends that meet give t = 0, a
    // circle, without dividing by zero.
    float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return std::max(0.0f, glm::length(p - (a + ab * t)) - radius);
  }
  Vec2 d = p - center;
  // p in the box's own axes. With half sides (2,1) and a local point (5,5), the overshoot is (3,4)
  // and the distance 5.
  Vec2 local(glm::dot(d, axis), d.x * -axis.y + d.y * axis.x);
  Vec2 outside = glm::max(glm::abs(local) - half, Vec2(0.0f));
  return glm::length(outside);
}

void NavObstacle::Extent(Vec2& lo, Vec2& hi) const {
  if (kind == Kind::Capsule) {
    lo = glm::min(a, b) - Vec2(radius);
    hi = glm::max(a, b) + Vec2(radius);
    return;
  }
  Vec2 across(-axis.y, axis.x);
  // Each side adds its share along x and z: half sides (2,1) turned by 45 degrees reach about 2.12
  // both ways.
  Vec2 reach = glm::abs(axis) * half.x + glm::abs(across) * half.y;
  lo = center - reach;
  hi = center + reach;
}

}  // namespace engine

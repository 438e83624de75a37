/*
 * Answers exact geometric questions about one placed shape: nearest point, containment, support
 * point, bounds and ray entry. Box queries on points, directions and rays work in the box's own
 * frame and turn the result back, while capsule queries work from the segment between a and b.
 * Raycast ties the pieces together: it rejects origins inside the shape, moves the start close to
 * the bounds, then hands over to the box or capsule test. Those tests expect a unit direction and
 * leave the distance limit to Raycast.
 */
#include "engine/physics/WorldShape.h"

#include <limits>

namespace engine {
namespace {

Vec3 ClosestOnSegment(const Vec3& a, const Vec3& b, const Vec3& p) {
  Vec3 ab = b - a;
  float len2 = glm::dot(ab, ab);
  // A sphere's segment has no length, so this return also avoids dividing by zero.
  if (len2 <= 1e-12f) return a;
  float t = std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
  return a + ab * t;
}

// Nearest t >= 0 where the ray meets the sphere surface from outside.
bool RaySphere(const Vec3& o, const Vec3& d, const Vec3& c, float r, float& t) {
  Vec3 m = o - c;
  float b = glm::dot(m, d);
  float cc = glm::dot(m, m) - r * r;
  if (cc > 0.0f && b > 0.0f) return false;
  // With d of unit length the quadratic is t*t + 2*b*t + cc = 0, so b is half the usual
  // coefficient and the factors 4 and 2a drop out. From 5 units away, aimed at the centre, with r
  // = 1: b = -5, cc = 24, disc = 1 and t = 4.
  float disc = b * b - cc;
  if (disc < 0.0f) return false;
  t = std::max(0.0f, -b - std::sqrt(disc));
  return true;
}

// Side wall of the capsule between its two ends.
bool RayCylinder(const Vec3& o, const Vec3& d, const Vec3& a, const Vec3& b, float r, float& t,
                 Vec3& normal) {
  Vec3 ab = b - a;
  float len = glm::length(ab);
  if (len <= 1e-6f) return false;
  Vec3 u = ab / len;
  // Dropping the parts of the offset and direction that run along the axis leaves a flat
  // ray-against-circle problem. n is not normalised, so the root is still a distance along d.
  Vec3 m = (o - a) - u * glm::dot(o - a, u);
  Vec3 n = d - u * glm::dot(d, u);
  float qa = glm::dot(n, n);
  if (qa <= 1e-12f) return false;  // parallel to the axis: only the caps can be hit
  float qb = 2.0f * glm::dot(m, n);
  float qc = glm::dot(m, m) - r * r;
  float disc = qb * qb - 4.0f * qa * qc;
  if (disc < 0.0f) return false;
  float hit = (-qb - std::sqrt(disc)) / (2.0f * qa);
  if (hit < 0.0f) return false;
  Vec3 p = o + d * hit;
  float s = glm::dot(p - a, u);
  // Hits past either end belong to the infinite cylinder, not the capsule; the end spheres cover
  // that region.
  if (s < 0.0f || s > len) return false;
  Vec3 radial = (p - a) - u * s;
  float rl = glm::length(radial);
  if (rl <= 1e-9f) return false;
  t = hit;
  normal = radial / rl;
  return true;
}

bool RayBox(const WorldShape& box, const Vec3& origin, const Vec3& dir, float& distance,
            Vec3& normal) {
  Quat inv = glm::inverse(box.rotation);
  Vec3 o = inv * (origin - box.center);
  Vec3 d = inv * dir;
  const Vec3& h = box.halfExtents;
  float tmin = -std::numeric_limits<float>::max();
  float tmax = std::numeric_limits<float>::max();
  int axis = -1;
  float sign = 0.0f;
  for (int i = 0; i < 3; ++i) {
    // Parallel to this pair of faces: there is nothing to divide by, and the ray misses unless it
    // already lies between them.
    if (std::fabs(d[i]) < 1e-12f) {
      if (o[i] < -h[i] || o[i] > h[i]) return false;
      continue;
    }
    float t1 = (-h[i] - o[i]) / d[i];
    float t2 = (h[i] - o[i]) / d[i];
    // With a positive d the ray enters by the low face, whose normal is -1; a negative d swaps
    // both the pair and the sign.
    float s = -1.0f;
    if (t1 > t2) {
      std::swap(t1, t2);
      s = 1.0f;
    }
    if (t1 > tmin) {
      tmin = t1;
      axis = i;
      sign = s;
    }
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return false;
  }
  // A negative entry means the origin is inside or the box lies behind it.
  if (axis < 0 || tmin < 0.0f) return false;
  Vec3 n(0.0f);
  n[axis] = sign;
  distance = tmin;
  normal = box.rotation * n;
  return true;
}

bool RayCapsule(const WorldShape& cap, const Vec3& origin, const Vec3& dir, float& distance,
                Vec3& normal) {
  float best = std::numeric_limits<float>::max();
  Vec3 bestNormal(0.0f);
  float t;
  Vec3 n;
  if (RayCylinder(origin, dir, cap.a, cap.b, cap.radius, t, n) && t < best) {
    best = t;
    bestNormal = n;
  }
  for (const Vec3& end : {cap.a, cap.b})
    if (RaySphere(origin, dir, end, cap.radius, t) && t < best) {
      best = t;
      bestNormal = glm::normalize(origin + dir * t - end);
    }
  if (best == std::numeric_limits<float>::max()) return false;
  distance = best;
  normal = bestNormal;
  return true;
}

}  // namespace

WorldShape WorldShape::Box(const Vec3& center, const Quat& rotation, const Vec3& halfExtents) {
  WorldShape s;
  s.kind = Kind::Box;
  s.center = center;
  s.rotation = rotation;
  s.halfExtents = halfExtents;
  return s;
}

WorldShape WorldShape::Capsule(const Vec3& a, const Vec3& b, float radius) {
  WorldShape s;
  s.kind = Kind::Capsule;
  s.a = a;
  s.b = b;
  s.center = (a + b) * 0.5f;
  s.radius = radius;
  return s;
}

bool WorldShape::IsValid() const {
  if (!IsFinite(center)) return false;
  if (isBox())
    return IsFinite(rotation) && IsFinite(halfExtents) && halfExtents.x > 0.0f &&
           halfExtents.y > 0.0f && halfExtents.z > 0.0f;
  return IsFinite(a) && IsFinite(b) && std::isfinite(radius) && radius > 0.0f;
}

Bounds WorldShape::bounds() const {
  if (!isBox()) return Bounds(glm::min(a, b) - Vec3(radius), glm::max(a, b) + Vec3(radius));
  glm::mat3 m = glm::mat3_cast(rotation);
  Vec3 e(0.0f);
  // The columns of m are the box axes, so summing their absolute, scaled components gives the
  // reach on each world axis. Half extents of 1 turned 45 degrees about Y reach 0.707 + 0.707 =
  // 1.414 along X.
  for (int i = 0; i < 3; ++i) e += glm::abs(m[i]) * halfExtents[i];
  return Bounds::FromCenter(center, e);
}

WorldShape WorldShape::Translated(const Vec3& delta) const {
  WorldShape s = *this;
  // All three points move whatever the kind, which keeps a capsule's center at its mid-point.
  s.center += delta;
  s.a += delta;
  s.b += delta;
  return s;
}

Vec3 WorldShape::Axis(int i) const {
  Vec3 e(0.0f);
  e[i] = 1.0f;
  return rotation * e;
}

Vec3 WorldShape::ClosestPoint(const Vec3& p) const {
  if (isBox()) {
    Vec3 local = glm::clamp(ToLocal(p), -halfExtents, halfExtents);
    return center + rotation * local;
  }
  Vec3 q = ClosestOnSegment(a, b, p);
  Vec3 d = p - q;
  float len = glm::length(d);
  if (len <= radius) return p;
  return q + d * (radius / len);
}

bool WorldShape::Contains(const Vec3& p) const {
  if (isBox()) {
    Vec3 local = glm::abs(ToLocal(p));
    return local.x <= halfExtents.x && local.y <= halfExtents.y && local.z <= halfExtents.z;
  }
  Vec3 d = p - ClosestOnSegment(a, b, p);
  return glm::dot(d, d) <= radius * radius;
}

Vec3 WorldShape::Support(const Vec3& dir) const {
  if (!isBox()) {
    Vec3 end = glm::dot(b - a, dir) > 0.0f ? b : a;
    float len = glm::length(dir);
    return len > 1e-9f ? end + dir * (radius / len) : end;
  }
  Vec3 local = glm::inverse(rotation) * dir;
  Vec3 corner(local.x >= 0 ? halfExtents.x : -halfExtents.x,
              local.y >= 0 ? halfExtents.y : -halfExtents.y,
              local.z >= 0 ? halfExtents.z : -halfExtents.z);
  return center + rotation * corner;
}

bool WorldShape::Raycast(const Vec3& origin, const Vec3& dir, float maxDist, float& distance,
                         Vec3& normal) const {
  if (Contains(origin)) return false;
  // Start the ray just short of the shape: the quadratic and slab tests lose
  // all precision when the origin is thousands of units away.
  Bounds box = bounds();
  float reach = glm::length(box.extents());
  // A box centred 5000 units ahead with reach 2 gives a skip of 4997; one close by or behind gives
  // 0, so the start never moves backwards.
  double skip =
      std::max(0.0, static_cast<double>(glm::dot(box.center() - origin, dir)) - reach - 1.0);
  glm::dvec3 near = glm::dvec3(origin) + glm::dvec3(dir) * skip;
  Vec3 start(near);
  float t = 0.0f;
  Vec3 n(0.0f);
  bool hit = isBox() ? RayBox(*this, start, dir, t, n) : RayCapsule(*this, start, dir, t, n);
  if (!hit) return false;
  double total = skip + t;
  if (total > maxDist) return false;
  distance = static_cast<float>(total);
  normal = n;
  return true;
}

}  // namespace engine

/*
 * Tests two world shapes against each other and describes their contact. Collide picks the routine
 * by shape kind: a capsule is measured from the closest point of its segment, less the radius, and
 * two boxes by separating axes. A separation above the margin gives false; otherwise the manifold
 * holds a normal from the second shape towards the first, the separation, and points gathered from
 * segment ends, corners or clipped edges. Overlaps and Separation are the same test with a zero
 * and an unlimited margin.
 */
#include "engine/physics/Narrowphase.h"

#include <limits>

namespace engine::narrowphase {
namespace {

// Compared mainly with squared lengths, so a segment shorter than about 0.00003 counts as a point.
constexpr float kEps = 1e-9f;
constexpr float kNoGap = std::numeric_limits<float>::max();

// The cross with Y vanishes when v runs along Y, so X steps in; v itself must not be zero.
Vec3 AnyPerpendicular(const Vec3& v) {
  Vec3 c = glm::cross(v, Vec3(0, 1, 0));
  if (glm::dot(c, c) < 1e-8f) c = glm::cross(v, Vec3(1, 0, 0));
  return glm::normalize(c);
}

// Segment ends that lie about as close as the closest point also touch
// (a capsule lying flat on a box or along another capsule).
template <class Closest>
void AddFlatEnds(const Vec3& p, const Vec3& q, float best, float radius, const Vec3& normal,
                 Closest closest, ContactManifold& out) {
  for (const Vec3& end : {p, q}) {
    Vec3 other = closest(end);
    // Moving against the normal by the radius puts the point on the capsule's surface.
    if (glm::length(end - other) <= best + 1e-3f) out.AddPoint(end - normal * radius);
  }
}

bool CapsuleCapsule(const WorldShape& a, const WorldShape& b, float margin, ContactManifold& out) {
  Vec3 ca, cb;
  ClosestSegmentSegment(a.a, a.b, b.a, b.b, ca, cb);
  Vec3 d = ca - cb;
  float dist = glm::length(d);
  float sep = dist - a.radius - b.radius;
  if (sep > margin) return false;
  // When the segments cross, the closest points coincide and give no direction, so the push goes
  // sideways to a's segment, or up when a has no length.
  Vec3 n = dist > 1e-6f
               ? d / dist
               : (glm::length(a.b - a.a) > 1e-6f ? AnyPerpendicular(a.b - a.a) : Vec3(0, 1, 0));
  out = ContactManifold{};
  out.normal = n;
  out.separation = sep;
  auto onB = [&](const Vec3& p) {
    Vec3 c1, c2;
    ClosestSegmentSegment(p, p, b.a, b.b, c1, c2);
    return c2;
  };
  // Both ends can be equally near only if the segment lies square to the normal.
  if (glm::length(a.b - a.a) > 1e-6f && std::fabs(glm::dot(glm::normalize(a.b - a.a), n)) < 1e-3f)
    AddFlatEnds(a.a, a.b, dist, a.radius, n, onB, out);
  if (out.pointCount < 2) {
    out.pointCount = 0;
    // Midway between the two surfaces: radii of 0.5 with the closest points 0.9 apart give a
    // separation of -0.1 and a point 0.45 from cb.
    out.AddPoint(cb + n * b.radius + n * (sep * 0.5f));
  }
  return true;
}

// Push-out of a capsule whose segment passes through the box, along the box
// face it is least deep behind.
void CapsuleInsideBox(const WorldShape& cap, const WorldShape& box, ContactManifold& out) {
  float best = kNoGap;
  for (int i = 0; i < 3; ++i) {
    Vec3 axis = box.Axis(i);
    float pa = glm::dot(cap.a - box.center, axis), pb = glm::dot(cap.b - box.center, axis);
    float lo = std::min(pa, pb) - cap.radius, hi = std::max(pa, pb) + cap.radius;
    float h = box.halfExtents[i];
    // With h = 1 and a capsule spanning 0.4 to 1.4 on this axis, moving up costs 0.6 and down 2.4,
    // so +axis is the cheaper way out.
    float pushUp = h - lo, pushDown = hi + h;  // overlap if moved out on the + or - side
    if (pushUp < best) {
      best = pushUp;
      out.normal = axis;
    }
    if (pushDown < best) {
      best = pushDown;
      out.normal = -axis;
    }
  }
  out.separation = -best;
  Vec3 onSeg, onBox;
  ClosestSegmentBox(cap.a, cap.b, box, onSeg, onBox);
  out.AddPoint(onBox);
}

bool CapsuleBox(const WorldShape& cap, const WorldShape& box, float margin, ContactManifold& out) {
  Vec3 onSeg, onBox;
  ClosestSegmentBox(cap.a, cap.b, box, onSeg, onBox);
  float dist = glm::length(onSeg - onBox);
  if (dist - cap.radius > margin) return false;
  out = ContactManifold{};
  if (dist <= 1e-6f) {
    CapsuleInsideBox(cap, box, out);
    return out.separation <= margin;
  }
  out.normal = (onSeg - onBox) / dist;
  out.separation = dist - cap.radius;
  auto onBoxOf = [&](const Vec3& p) { return box.ClosestPoint(p); };
  if (glm::length(cap.b - cap.a) > 1e-6f)
    AddFlatEnds(cap.a, cap.b, dist, cap.radius, out.normal, onBoxOf, out);
  if (out.pointCount < 2) {
    out.pointCount = 0;
    out.AddPoint(onBox);
  }
  return true;
}

struct AxisResult {
  // Lowest possible, so the first measured axis replaces it, and an edge result with no usable
  // axis loses to the face.
  float separation = -kNoGap;
  Vec3 normal{0.0f, 1.0f, 0.0f};
};

// Separating-axis test of two boxes: false as soon as an axis shows a gap
// wider than the margin; otherwise the least-overlapping axis, preferring
// face axes so resting boxes keep a steady face normal.
bool BoxBoxAxis(const WorldShape& a, const WorldShape& b, float margin, AxisResult& result) {
  Vec3 ax[3] = {a.Axis(0), a.Axis(1), a.Axis(2)};
  Vec3 bx[3] = {b.Axis(0), b.Axis(1), b.Axis(2)};
  Vec3 d = b.center - a.center;
  AxisResult face, edge;
  auto test = [&](Vec3 axis, AxisResult& into) {
    float len = glm::length(axis);
    // Parallel edges have no cross axis; the face axes, tested before, cover that case.
    if (len < 1e-4f) return true;
    axis /= len;
    float ra = 0.0f, rb = 0.0f;
    for (int i = 0; i < 3; ++i) {
      ra += a.halfExtents[i] * std::fabs(glm::dot(ax[i], axis));
      rb += b.halfExtents[i] * std::fabs(glm::dot(bx[i], axis));
    }
    float dist = glm::dot(d, axis);
    // Half sizes of 1 with centers 1.8 apart give -0.2; the normal is turned against d, towards a.
    float sep = std::fabs(dist) - ra - rb;
    if (sep > margin) return false;
    if (sep > into.separation) {
      into.separation = sep;
      into.normal = dist > 0.0f ? -axis : axis;
    }
    return true;
  };
  for (int i = 0; i < 3; ++i)
    if (!test(ax[i], face) || !test(bx[i], face)) return false;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (!test(glm::cross(ax[i], bx[j]), edge)) return false;
  // An edge axis must win by more than 0.001: -0.0995 against a face's -0.1 still returns the
  // face.
  result = edge.separation > face.separation + 1e-3f ? edge : face;
  return true;
}

void AddCornersInside(const WorldShape& from, const WorldShape& into, float tolerance,
                      ContactManifold& out) {
  for (int i = 0; i < 8; ++i) {
    Vec3 corner((i & 1) ? from.halfExtents.x : -from.halfExtents.x,
                (i & 2) ? from.halfExtents.y : -from.halfExtents.y,
                (i & 4) ? from.halfExtents.z : -from.halfExtents.z);
    Vec3 p = from.center + from.rotation * corner;
    Vec3 local = glm::abs(into.ToLocal(p));
    if (local.x <= into.halfExtents.x + tolerance && local.y <= into.halfExtents.y + tolerance &&
        local.z <= into.halfExtents.z + tolerance)
      out.AddPoint(p);
  }
}

// Where the box's edges run through the other box (edge-on-face and crossed
// edges, which have no corner inside): the middle of each clipped edge.
void AddEdgesInside(const WorldShape& from, const WorldShape& into, float tolerance,
                    ContactManifold& out) {
  // Corner numbers carry one sign bit per axis, so the two ends of an edge differ in a single bit.
  static constexpr int kEdges[12][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3},
                                        {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
  Vec3 corners[8];
  for (int i = 0; i < 8; ++i) {
    Vec3 c((i & 1) ? from.halfExtents.x : -from.halfExtents.x,
           (i & 2) ? from.halfExtents.y : -from.halfExtents.y,
           (i & 4) ? from.halfExtents.z : -from.halfExtents.z);
    corners[i] = into.ToLocal(from.center + from.rotation * c);
  }
  Vec3 h = into.halfExtents + Vec3(tolerance);
  for (const auto& e : kEdges) {
    Vec3 p = corners[e[0]], d = corners[e[1]] - corners[e[0]];
    float t0 = 0.0f, t1 = 1.0f;
    for (int k = 0; k < 3 && t0 <= t1; ++k) {
      if (std::fabs(d[k]) < 1e-9f) {
        // An edge parallel to this slab and outside it gets an empty range.
        if (std::fabs(p[k]) > h[k]) t0 = 2.0f;
        continue;
      }
      // The edge enters and leaves the slab at these fractions: p = -2, d = 4 and h = 1 give 0.25
      // and 0.75, whose middle is 0.5.
      float ta = (-h[k] - p[k]) / d[k], tb = (h[k] - p[k]) / d[k];
      t0 = std::max(t0, std::min(ta, tb));
      t1 = std::min(t1, std::max(ta, tb));
    }
    if (t0 <= t1) out.AddPoint(into.center + into.rotation * (p + d * ((t0 + t1) * 0.5f)));
  }
}

bool BoxBox(const WorldShape& a, const WorldShape& b, float margin, ContactManifold& out) {
  AxisResult axis;
  if (!BoxBoxAxis(a, b, margin, axis)) return false;
  out = ContactManifold{};
  out.normal = axis.normal;
  out.separation = axis.separation;
  float tolerance = std::clamp(margin, 0.0f, 0.05f) + 1e-4f;  // corners near the touching face only
  // AddPoint ignores anything past eight points, so b's corners have first claim.
  AddCornersInside(b, a, tolerance, out);
  AddCornersInside(a, b, tolerance, out);
  if (out.pointCount < 3) {
    AddEdgesInside(b, a, tolerance, out);
    AddEdgesInside(a, b, tolerance, out);
  }
  // A reported contact needs at least one point.
  if (out.pointCount == 0) out.AddPoint((a.Support(-out.normal) + b.Support(out.normal)) * 0.5f);
  return true;
}

}  // namespace

void ClosestSegmentSegment(const Vec3& p1, const Vec3& q1, const Vec3& p2, const Vec3& q2, Vec3& c1,
                           Vec3& c2) {
  Vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
  float s = 0.0f, t = 0.0f;
  if (a <= kEps && e <= kEps) {
    // both points
  } else if (a <= kEps) {
    t = std::clamp(f / e, 0.0f, 1.0f);
  } else {
    float c = glm::dot(d1, r);
    if (e <= kEps) {
      s = std::clamp(-c / a, 0.0f, 1.0f);
    } else {
      float b = glm::dot(d1, d2);
      float denom = a * e - b * b;
      // Parallel segments leave s open, so it starts at 0 and the steps below settle it.
      s = denom > kEps ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
      t = (b * s + f) / e;
      if (t < 0.0f) {
        t = 0.0f;
        // Fixing t at an end moves the best s, which is solved again: parallel segments over x 0
        // to 1 and 2 to 3 start with t = -2 and finish with t = 0, s = 1.
        s = std::clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1.0f) {
        t = 1.0f;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
  c1 = p1 + d1 * s;
  c2 = p2 + d2 * t;
}

void ClosestSegmentBox(const Vec3& p, const Vec3& q, const WorldShape& box, Vec3& onSegment,
                       Vec3& onBox) {
  // The squared distance to a box is convex along the segment, so a
  // ternary search finds its minimum.
  Vec3 lp = box.ToLocal(p), lq = box.ToLocal(q);
  auto gap = [&](float t) {
    Vec3 s = lp + (lq - lp) * t;
    Vec3 d = s - glm::clamp(s, -box.halfExtents, box.halfExtents);
    return glm::dot(d, d);
  };
  float lo = 0.0f, hi = 1.0f;
  if (glm::dot(lq - lp, lq - lp) > kEps) {
    // Each round keeps two thirds of the range, so 40 rounds narrow it to about a ten-millionth of
    // the segment.
    for (int i = 0; i < 40; ++i) {
      float m1 = lo + (hi - lo) / 3.0f, m2 = hi - (hi - lo) / 3.0f;
      if (gap(m1) <= gap(m2))
        hi = m2;
      else
        lo = m1;
    }
  }
  float t = (lo + hi) * 0.5f;
  Vec3 s = lp + (lq - lp) * t;
  onSegment = box.center + box.rotation * s;
  onBox = box.center + box.rotation * glm::clamp(s, -box.halfExtents, box.halfExtents);
}

bool Collide(const WorldShape& a, const WorldShape& b, float margin, ContactManifold& out) {
  if (a.isBox() && b.isBox()) return BoxBox(a, b, margin, out);
  if (!a.isBox() && !b.isBox()) return CapsuleCapsule(a, b, margin, out);
  if (!a.isBox()) return CapsuleBox(a, b, margin, out);
  ContactManifold flipped;
  if (!CapsuleBox(b, a, margin, flipped)) return false;
  out = flipped.Flipped();
  return true;
}

// Shapes that just touch, with a separation of 0, count as overlapping.
bool Overlaps(const WorldShape& a, const WorldShape& b) {
  ContactManifold m;
  return Collide(a, b, 0.0f, m);
}

// For two boxes this is the widest axis gap: aligned boxes 3 apart on x and 4 on y give 4.
float Separation(const WorldShape& a, const WorldShape& b) {
  ContactManifold m;
  return Collide(a, b, kNoGap, m) ? m.separation : kNoGap;
}

}  // namespace engine::narrowphase

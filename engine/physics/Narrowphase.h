// Exact tests between two world shapes: the gap and contact between them,
// and the closest-point helpers the casts and contacts are built from.
#pragma once

#include "engine/physics/ContactManifold.h"
#include "engine/physics/WorldShape.h"

namespace engine::narrowphase {

// Fills `out` and returns true when the shapes are closer than `margin`
// (overlapping shapes have a negative separation).
bool Collide(const WorldShape& a, const WorldShape& b, float margin, ContactManifold& out);
bool Overlaps(const WorldShape& a, const WorldShape& b);
// Gap between the shapes; a negative value is (an estimate of) the overlap depth.
float Separation(const WorldShape& a, const WorldShape& b);

void ClosestSegmentSegment(const Vec3& p1, const Vec3& q1, const Vec3& p2, const Vec3& q2, Vec3& c1,
                           Vec3& c2);
// Closest points of a segment and a box: on the segment and on (or in) the box.
void ClosestSegmentBox(const Vec3& p, const Vec3& q, const WorldShape& box, Vec3& onSegment,
                       Vec3& onBox);

}  // namespace engine::narrowphase

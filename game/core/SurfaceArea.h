// Area of a triangle mesh given as a flat list of corners, nine numbers per
// triangle [ax, ay, az, bx, by, bz, cx, cy, cz, ...]; levels describe their
// ground this way so that the fuel time follows the field's real size.
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace game {

// Twice the area of one triangle; the sums below add these in double precision.
inline double TwiceTriangleArea(const engine::Vec3& a, const engine::Vec3& b,
                                const engine::Vec3& c) {
  return static_cast<double>(glm::length(glm::cross(b - a, c - a)));
}

// Summed in double precision, as the fuel tables were tuned with.
float CalculateSurfaceArea(const std::vector<float>& triangles);

}  // namespace game

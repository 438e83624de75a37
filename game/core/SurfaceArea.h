// Area of a triangle mesh given as a flat list of corners, nine numbers per
// triangle [ax, ay, az, bx, by, bz, cx, cy, cz, ...]; levels describe their
// ground this way so that the fuel time follows the field's real size.
#pragma once

#include <vector>

namespace game {

// Summed in double precision, as the fuel tables were tuned with.
float CalculateSurfaceArea(const std::vector<float>& triangles);

}  // namespace game

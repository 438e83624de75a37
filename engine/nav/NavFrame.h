// Where a walkable surface lies: an origin and a turn about the vertical.
// Grids are built and searched in this frame, so ground that moves (a level
// sliding in beside the platform) carries its walkable area along unbuilt.
#pragma once

#include "engine/core/Math.h"

namespace engine {

class Transform;

struct NavFrame {
  Vec3 origin{0.0f};
  // Turn about +Y in radians; positive turns +Z towards +X, as Euler Y does.
  float yaw = 0.0f;
  float cosYaw = 1.0f, sinYaw = 0.0f;  // of `yaw`, kept by At and Of

  static NavFrame At(const Vec3& origin, float yawDegrees);
  // The transform's position and heading (its tilt and scale are ignored).
  static NavFrame Of(const Transform& transform);

  Vec3 ToLocal(const Vec3& world) const;
  Vec3 ToWorld(const Vec3& local) const;
  Vec3 DirectionToLocal(const Vec3& world) const;
  Vec3 DirectionToWorld(const Vec3& local) const;
  float yawDegrees() const { return yaw * kRad2Deg; }
};

}  // namespace engine

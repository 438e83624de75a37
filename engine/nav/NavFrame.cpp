/*
 * Converts points and directions between world space and a frame made of an origin and a turn
 * about Y. At and Of set the cached cosine and sine together with yaw; changing yaw alone would
 * leave the conversions on the old turn.
 */
#include "engine/nav/NavFrame.h"

#include <cmath>

#include "engine/scene/Transform.h"

namespace engine {

NavFrame NavFrame::At(const Vec3& origin, float yawDegrees) {
  NavFrame f;
  f.origin = origin;
  f.yaw = yawDegrees * kDeg2Rad;
  f.cosYaw = std::cos(f.yaw);
  f.sinYaw = std::sin(f.yaw);
  return f;
}

NavFrame NavFrame::Of(const Transform& transform) {
  NavFrame f;
  f.origin = transform.position();
  Vec3 forward = transform.forward();
  // A transform facing straight up or down has no heading, so yaw stays 0.
  if (std::fabs(forward.x) + std::fabs(forward.z) > 1e-6f) f.yaw = std::atan2(forward.x, forward.z);
  f.cosYaw = std::cos(f.yaw);
  f.sinYaw = std::sin(f.yaw);
  return f;
}

Vec3 NavFrame::DirectionToWorld(const Vec3& local) const {
  // At a yaw of 90 degrees, local +Z (0, 0, 1) becomes world +X (1, 0, 0).
  return {local.x * cosYaw + local.z * sinYaw, local.y, -local.x * sinYaw + local.z * cosYaw};
}

Vec3 NavFrame::DirectionToLocal(const Vec3& world) const {
  return {world.x * cosYaw - world.z * sinYaw, world.y, world.x * sinYaw + world.z * cosYaw};
}

Vec3 NavFrame::ToWorld(const Vec3& local) const { return origin + DirectionToWorld(local); }

Vec3 NavFrame::ToLocal(const Vec3& world) const { return DirectionToLocal(world - origin); }

}  // namespace engine

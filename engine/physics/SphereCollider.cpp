/*
 * Turns a checked local radius into a world-space sphere: radius 0.5 under scale (1, -3, 2)
 * becomes 1.5, as the scale's signs are dropped.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/scene/Transform.h"

namespace engine {

void SphereCollider::SetRadius(float radius) {
  if (Refuse(!std::isfinite(radius) || !(radius > 0.0f), "radius")) return;
  radius_ = radius;
  ShapeChanged();
}

WorldShape SphereCollider::BuildShape(const Transform& transform) const {
  Vec3 s = glm::abs(transform.lossyScale());
  return WorldShape::Sphere(transform.TransformPoint(center()),
                            radius_ * std::max({s.x, s.y, s.z}));
}

}  // namespace engine

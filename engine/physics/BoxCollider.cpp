/*
 * Builds a world-space box from the local size and center; half extents use the absolute scale, so
 * a mirrored object still gets positive sides.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/scene/Transform.h"

namespace engine {

void BoxCollider::SetSize(const Vec3& size) {
  if (Refuse(!IsFinite(size) || !(size.x > 0.0f && size.y > 0.0f && size.z > 0.0f), "size")) return;
  size_ = size;
  ShapeChanged();
}

WorldShape BoxCollider::BuildShape(const Transform& transform) const {
  Vec3 half = size_ * 0.5f * glm::abs(transform.lossyScale());
  return WorldShape::Box(transform.TransformPoint(center()), transform.rotation(), half);
}

}  // namespace engine

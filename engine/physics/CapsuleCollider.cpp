/*
 * Builds the world capsule as two segment ends plus a radius, and each accepted setter call marks
 * the shape changed.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/scene/Transform.h"

namespace engine {

void CapsuleCollider::SetRadius(float radius) {
  if (Refuse(!std::isfinite(radius) || !(radius > 0.0f), "radius")) return;
  radius_ = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  if (Refuse(!std::isfinite(height) || height < 0.0f, "height")) return;
  height_ = height;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
  if (Refuse(axis < 0 || axis > 2, "direction")) return;
  direction_ = axis;
  ShapeChanged();
}

WorldShape CapsuleCollider::BuildShape(const Transform& transform) const {
  Vec3 s = glm::abs(transform.lossyScale());
  float along = s[direction_];
  // A capsule's section stays round, so the larger cross scale sets the radius: scales 1 and 3
  // make 0.5 into 1.5.
  float across = std::max(s[(direction_ + 1) % 3], s[(direction_ + 2) % 3]);
  float r = radius_ * across;
  // Height 2 and radius 0.5 at unit scale leave 0.5 each way.
  float half = std::max(0.0f, height_ * along * 0.5f - r);
  Vec3 axis(0.0f);
  axis[direction_] = 1.0f;
  axis = transform.rotation() * axis;
  Vec3 c = transform.TransformPoint(center());
  return WorldShape::Capsule(c - axis * half, c + axis * half, r);
}

}  // namespace engine

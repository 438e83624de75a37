// A capsule collider: a cylinder of `radius` with round caps, `height` end
// to end along the object's X, Y or Z axis (direction 0, 1 or 2). A height
// below twice the radius gives a sphere.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
 public:
  float radius() const { return radius_; }
  float height() const { return height_; }
  int direction() const { return direction_; }
  void SetRadius(float radius);  // positive, finite
  void SetHeight(float height);  // zero or more, finite
  void SetDirection(int axis);   // 0, 1 or 2

 protected:
  WorldShape BuildShape(const Transform& transform) const override;
  const char* typeName() const override { return "CapsuleCollider"; }

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace engine

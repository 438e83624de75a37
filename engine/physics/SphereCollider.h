// A sphere collider; under a non-uniform scale the largest axis sets its radius.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  float radius() const { return radius_; }
  // Must be positive and finite.
  void SetRadius(float radius);

 protected:
  WorldShape BuildShape(const Transform& transform) const override;
  const char* typeName() const override { return "SphereCollider"; }

 private:
  float radius_ = 0.5f;
};

}  // namespace engine

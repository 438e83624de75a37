// A box collider: `size` in the object's space around `center`.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  const Vec3& size() const { return size_; }
  // Every side must be positive and finite.
  void SetSize(const Vec3& size);

 protected:
  WorldShape BuildShape(const Transform& transform) const override;
  const char* typeName() const override { return "BoxCollider"; }

 private:
  Vec3 size_{1.0f};
};

}  // namespace engine

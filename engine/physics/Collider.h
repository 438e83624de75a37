// Base of the collider components: a solid or trigger shape on a scene
// object, placed in the world by the object's transform (lossy scale
// included). Colliders join the World's PhysicsWorld while enabled and
// active. A shape that is degenerate (zero or non-finite size, zero scale)
// is left out of all physics, with a log line, rather than producing NaN.
#pragma once

#include <cstdint>

#include "engine/physics/Bounds.h"
#include "engine/physics/WorldShape.h"
#include "engine/scene/Component.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
struct RaycastHit;

class Collider : public Component {
 public:
  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger) { isTrigger_ = trigger; }
  // Offset of the shape in the object's own space.
  const Vec3& center() const { return center_; }
  void SetCenter(const Vec3& center);

  // The shape in world space; null while it is degenerate.
  const WorldShape* worldShape() const;
  // World axis-aligned bounds (empty while degenerate).
  Bounds bounds() const;
  // Nearest point of the collider to p: p itself when inside or when degenerate.
  Vec3 ClosestPoint(const Vec3& p) const;
  bool Contains(const Vec3& p) const;
  // A ray against this collider alone (no layer or trigger filter).
  bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit) const;

  // The enabled body this collider moves with: on its object or the nearest ancestor.
  Rigidbody* attachedRigidbody() const;
  // Changes each time the collider joins the physics world (keys its contacts).
  uint64_t physicsSerial() const { return serial_; }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  virtual WorldShape BuildShape(const Transform& transform) const = 0;
  virtual const char* typeName() const = 0;
  // Call after any change of the shape's parameters.
  void ShapeChanged() { ++shapeVersion_; }
  // Logs and returns true when a new parameter must be refused.
  bool Refuse(bool bad, const char* what) const;

 private:
  friend class PhysicsWorld;

  bool isTrigger_ = false;
  Vec3 center_{0.0f};
  uint64_t serial_ = 0;
  PhysicsWorld* physics_ = nullptr;  // while registered with it
  uint64_t shapeVersion_ = 1;
  mutable uint64_t cachedTransformVersion_ = 0;
  mutable uint64_t cachedShapeVersion_ = 0;
  mutable WorldShape cached_;
  mutable bool cachedValid_ = false;
  mutable bool warnedDegenerate_ = false;
};

}  // namespace engine

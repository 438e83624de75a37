// A body that the physics step moves: dynamic bodies fall (with gravity) and
// are stopped by static colliders and kinematic bodies; kinematic bodies move
// only by their velocity, MovePosition or their transform and push nothing.
// Bodies translate through contacts but never tumble: rotation changes only
// by angular velocity or MoveRotation. The body's colliders are those on its
// object and on descendants without a body of their own.
#pragma once

#include "engine/core/Math.h"
#include "engine/physics/RigidbodyConstraints.h"
#include "engine/scene/Component.h"

namespace engine {

class Rigidbody : public Component {
 public:
  const Vec3& velocity() const { return velocity_; }
  void SetVelocity(const Vec3& velocity);
  // Radians per second about world axes.
  const Vec3& angularVelocity() const { return angularVelocity_; }
  void SetAngularVelocity(const Vec3& radiansPerSecond);

  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool use) { useGravity_ = use; }
  bool isKinematic() const { return isKinematic_; }
  void SetKinematic(bool kinematic) { isKinematic_ = kinematic; }
  float mass() const { return mass_; }
  void SetMass(float mass);  // positive, finite
  // Coulomb factor against sliding while pressed onto a surface (0 slides freely).
  float friction() const { return friction_; }
  void SetFriction(float friction);

  RigidbodyConstraints constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints c) { constraints_ = c; }
  bool IsFrozen(RigidbodyConstraints flags) const { return HasAll(constraints_, flags); }

  // Moves the body to `position` during the next physics step (a dynamic body
  // still stops at what is in the way); its velocity is left as it was.
  void MovePosition(const Vec3& position);
  void MoveRotation(const Quat& rotation);
  Vec3 position() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class BodySolver;
  friend class ContactTracker;

  Vec3 velocity_{0.0f};
  Vec3 angularVelocity_{0.0f};
  bool useGravity_ = true;
  bool isKinematic_ = false;
  float mass_ = 1.0f;
  float friction_ = 0.5f;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  bool hasTargetPosition_ = false;
  Vec3 targetPosition_{0.0f};
  bool hasTargetRotation_ = false;
  Quat targetRotation_ = QuatIdentity();
  Vec3 stepVelocity_{0.0f};  // velocity this step before contacts, for relative velocities
};

}  // namespace engine

/*
 * Guards a body's settings and ties it to the physics registry. Setters refuse bad values with a
 * warning and keep the old ones; move requests are only stored, with a flag, for the physics step.
 * Enabling registers the body and disabling removes it.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

bool Refused(bool bad, const Rigidbody& body, const char* what) {
  if (bad)
    Log::Warn("Rigidbody on '", body.gameObject().name(), "': refused a non-finite or invalid ",
              what);
  return bad;
}

}  // namespace

void Rigidbody::SetVelocity(const Vec3& velocity) {
  if (Refused(!IsFinite(velocity), *this, "velocity")) return;
  velocity_ = velocity;
}

void Rigidbody::SetAngularVelocity(const Vec3& radiansPerSecond) {
  if (Refused(!IsFinite(radiansPerSecond), *this, "angular velocity")) return;
  angularVelocity_ = radiansPerSecond;
}

void Rigidbody::SetMass(float mass) {
  // Zero is refused as well as negative and non-finite values.
  if (Refused(!std::isfinite(mass) || !(mass > 0.0f), *this, "mass")) return;
  mass_ = mass;
}

void Rigidbody::SetFriction(float friction) {
  if (Refused(!std::isfinite(friction) || friction < 0.0f, *this, "friction")) return;
  friction_ = friction;
}

void Rigidbody::MovePosition(const Vec3& position) {
  if (Refused(!IsFinite(position), *this, "position")) return;
  // A second call before the step replaces the first target.
  targetPosition_ = position;
  hasTargetPosition_ = true;
}

void Rigidbody::MoveRotation(const Quat& rotation) {
  // A near-zero quaternion has no usable direction, so it is refused before normalizing.
  if (Refused(!IsFinite(rotation) || !(glm::length(rotation) > 1e-6f), *this, "rotation")) return;
  targetRotation_ = glm::normalize(rotation);
  hasTargetRotation_ = true;
}

Vec3 Rigidbody::position() const { return transform().position(); }

void Rigidbody::OnEnable() { world().system<PhysicsWorld>().Register(*this); }

void Rigidbody::OnDisable() {
  // Unlike OnEnable, this copes with a world that has no PhysicsWorld.
  if (auto* physics = world().findSystem<PhysicsWorld>()) physics->Unregister(*this);
}

}  // namespace engine

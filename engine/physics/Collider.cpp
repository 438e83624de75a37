/*
 * Gives colliders a cached world shape and the queries built on it. Each query asks worldShape()
 * first, which rebuilds the shape when the transform's version or the shape's own version has
 * moved, and a null answer turns into empty bounds, the point itself or a miss. Enabling registers
 * the collider with the physics world and keeps a pointer to it, which attachedRigidbody uses
 * until disabling clears it.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

void Collider::SetCenter(const Vec3& center) {
  if (Refuse(!IsFinite(center), "center")) return;
  center_ = center;
  ShapeChanged();
}

bool Collider::Refuse(bool bad, const char* what) const {
  if (bad) Log::Warn(typeName(), " on '", gameObject().name(), "': refused a degenerate ", what);
  return bad;
}

const WorldShape* Collider::worldShape() const {
  uint64_t version = transform().version();
  // The shape's version starts at 1 and its cached copy at 0, so the first call builds.
  if (version != cachedTransformVersion_ || shapeVersion_ != cachedShapeVersion_) {
    cachedTransformVersion_ = version;
    cachedShapeVersion_ = shapeVersion_;
    cached_ = BuildShape(transform());
    cachedValid_ = cached_.IsValid();
    if (!cachedValid_ && !warnedDegenerate_)
      Log::Warn(typeName(), " on '", gameObject().name(),
                "' has a degenerate world shape (zero scale?)", " and is left out of physics");
    // Warns once per degenerate spell; a valid shape arms the warning again.
    warnedDegenerate_ = !cachedValid_;
  }
  // Points into the cache, so the next rebuild overwrites what the caller holds.
  return cachedValid_ ? &cached_ : nullptr;
}

Bounds Collider::bounds() const {
  const WorldShape* s = worldShape();
  return s ? s->bounds() : Bounds();
}

Vec3 Collider::ClosestPoint(const Vec3& p) const {
  const WorldShape* s = worldShape();
  return s ? s->ClosestPoint(p) : p;
}

bool Collider::Contains(const Vec3& p) const {
  const WorldShape* s = worldShape();
  return s && s->Contains(p);
}

bool Collider::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                       RaycastHit& hit) const {
  const WorldShape* s = worldShape();
  float len = glm::length(direction);
  // The negated comparisons also turn away NaN.
  if (!s || !(len > 1e-9f) || !IsFinite(origin) || !(maxDistance >= 0.0f)) return false;
  Vec3 dir = direction / len;
  float t;
  Vec3 n;
  if (!s->Raycast(origin, dir, maxDistance, t, n)) return false;
  hit.distance = t;
  hit.point = origin + dir * t;
  hit.normal = n;
  hit.collider = const_cast<Collider*>(this);
  return true;
}

Rigidbody* Collider::attachedRigidbody() const {
  // Enabled bodies are registered with the physics world; asking it spares
  // a look at every component up the hierarchy for every collider each step.
  if (const PhysicsWorld* physics = physics_ ? physics_ : world().findSystem<PhysicsWorld>()) {
    // A disabled body is passed over and the climb goes on to its ancestors.
    for (const Transform* t = &transform(); t; t = t->parent())
      if (Rigidbody* body = physics->BodyOn(t->gameObject()); body && body->isActiveAndEnabled())
        return body;
    return nullptr;
  }
  // Without a physics world, the components themselves are searched.
  for (const Transform* t = &transform(); t; t = t->parent())
    for (auto& c : t->gameObject().components())
      if (auto* body = dynamic_cast<Rigidbody*>(c.get()); body && body->isActiveAndEnabled())
        return body;
  return nullptr;
}

void Collider::OnEnable() {
  physics_ = &world().system<PhysicsWorld>();
  physics_->Register(*this);
}

void Collider::OnDisable() {
  physics_ = nullptr;
  if (auto* physics = world().findSystem<PhysicsWorld>()) physics->Unregister(*this);
}

}  // namespace engine

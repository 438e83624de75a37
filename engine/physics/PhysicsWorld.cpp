/*
 * Keeps the lists of active colliders and bodies, drives the fixed step over them, and answers
 * spatial queries by walking the collider list. Sphere and box queries build a WorldShape and
 * share CastAll or Overlap, which reject by bounds before the exact test; rays go straight to each
 * collider. Colliders and bodies are held as plain pointers, so each must be unregistered before
 * it goes away. Registration order matters: it sets the order of overlap results and settles ties
 * between equally distant hits.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Narrowphase.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeCast.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// Normalizes the direction so that distances are in world units whatever its length: (0, 0, -4)
// becomes (0, 0, -1). Zero or non-finite directions and negative or NaN distances return false and
// leave `unit` untouched; a distance of zero is accepted.
bool ValidDirection(const Vec3& direction, float maxDistance, Vec3& unit) {
  float len = glm::length(direction);
  if (!IsFinite(direction) || !(len > 1e-9f) || !(maxDistance >= 0.0f)) return false;
  unit = direction / len;
  return true;
}

// Stable, so hits at equal distance stay in registration order.
void SortNearestFirst(std::vector<RaycastHit>& hits) {
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
    return a.distance < b.distance;
  });
}

}  // namespace

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::OnFixedStep(World& world) {
  // Callbacks may enable or disable colliders: step over a snapshot.
  std::vector<Collider*> colliders = colliders_;
  std::vector<Rigidbody*> bodies = bodies_;
  solver_.Step(*this, world.time().fixedDeltaTime(), colliders, bodies);
  // Runs after the solver so that contacts are judged at the positions the bodies have moved to. A
  // collider registered since the copy was made is not in this list; the next fixed step picks it
  // up.
  contacts_.Step(*this, colliders);
}

void PhysicsWorld::SetGravity(const Vec3& gravity) {
  if (!IsFinite(gravity)) {
    Log::Warn("PhysicsWorld: refused a non-finite gravity");
    return;
  }
  gravity_ = gravity;
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (layerA < 0 || layerA >= kMaxLayers || layerB < 0 || layerB >= kMaxLayers) return;
  // Each layer has its own row of bits and LayersCollide reads only the row of its first argument,
  // so both rows must change together. Ignoring layers 2 and 5 clears layer 5 in row 2 and layer 2
  // in row 5.
  auto set = [&](int a, int b) {
    if (ignore)
      layerCollisions_[a] &= ~Layers::MaskOf(b);
    else
      layerCollisions_[a] |= Layers::MaskOf(b);
  };
  set(layerA, layerB);
  set(layerB, layerA);
}

bool PhysicsWorld::LayersCollide(int layerA, int layerB) const {
  // A layer out of range has no row to read and counts as colliding with everything.
  if (layerA < 0 || layerA >= kMaxLayers || layerB < 0 || layerB >= kMaxLayers) return true;
  return (layerCollisions_[layerA] & Layers::MaskOf(layerB)) != 0;
}

void PhysicsWorld::Register(Collider& collider) {
  if (std::find(colliders_.begin(), colliders_.end(), &collider) != colliders_.end()) return;
  // A repeated call returns above and keeps the serial. A collider that left and comes back gets a
  // new, higher one and joins at the end of the list.
  collider.serial_ = nextSerial_++;
  colliders_.push_back(&collider);
}

void PhysicsWorld::Unregister(Collider& collider) {
  auto it = std::find(colliders_.begin(), colliders_.end(), &collider);
  if (it == colliders_.end()) return;
  colliders_.erase(it);
  // Comes after the erase, so exit callbacks already see a registry without this collider. They
  // may also change the list, so the iterator must not be used from here on.
  contacts_.Remove(collider);
}

void PhysicsWorld::Register(Rigidbody& body) {
  if (std::find(bodies_.begin(), bodies_.end(), &body) != bodies_.end()) return;
  bodies_.push_back(&body);
  // Does nothing if the object already has a body: the first one stays the answer of BodyOn, and
  // this one is only in the list.
  bodyByObject_.try_emplace(&body.gameObject(), &body);
}

void PhysicsWorld::Unregister(Rigidbody& body) {
  // Must come before the search below, or the leaving body could be found as its own replacement.
  std::erase(bodies_, &body);
  auto it = bodyByObject_.find(&body.gameObject());
  if (it == bodyByObject_.end() || it->second != &body) return;
  bodyByObject_.erase(it);
  // A second body on the same object takes its place.
  for (Rigidbody* other : bodies_)
    if (&other->gameObject() == &body.gameObject()) {
      bodyByObject_.emplace(&other->gameObject(), other);
      break;
    }
}

Rigidbody* PhysicsWorld::BodyOn(const GameObject& object) const {
  auto it = bodyByObject_.find(&object);
  return it == bodyByObject_.end() ? nullptr : it->second;
}

// Both rules must pass: triggers are dropped under Ignore, and the collider's layer must be in the
// mask. An empty mask accepts nothing.
bool PhysicsWorld::Accepts(const Collider& collider, LayerMask mask, QueryTriggers triggers) {
  if (collider.isTrigger() && triggers == QueryTriggers::Ignore) return false;
  return (Layers::MaskOf(collider.gameObject().layer()) & mask) != 0;
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                           LayerMask mask, RaycastHit* hit, QueryTriggers triggers) const {
  Vec3 dir;
  if (!IsFinite(origin) || !ValidDirection(direction, maxDistance, dir)) return false;
  bool found = false;
  RaycastHit best;
  // The best distance doubles as the ray length, so each hit shortens the search for the colliders
  // after it. With a limit of 100 and a first hit at 12, the rest are tested only up to 12.
  best.distance = maxDistance;
  for (Collider* c : colliders_) {
    RaycastHit h;
    if (!Accepts(*c, mask, triggers) || !c->Raycast(origin, dir, best.distance, h)) continue;
    // On a tie the earlier registered collider wins. A first hit exactly at maxDistance still
    // counts, because nothing has been found yet.
    if (found && h.distance >= best.distance) continue;
    best = h;
    found = true;
  }
  if (found && hit) *hit = best;
  return found;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction,
                                                 float maxDistance, LayerMask mask,
                                                 QueryTriggers triggers) const {
  std::vector<RaycastHit> hits;
  Vec3 dir;
  if (!IsFinite(origin) || !ValidDirection(direction, maxDistance, dir)) return hits;
  for (Collider* c : colliders_) {
    RaycastHit h;
    if (Accepts(*c, mask, triggers) && c->Raycast(origin, dir, maxDistance, h)) hits.push_back(h);
  }
  SortNearestFirst(hits);
  return hits;
}

std::vector<RaycastHit> PhysicsWorld::CastAll(const WorldShape& shape, const Vec3& direction,
                                              float maxDistance, LayerMask mask,
                                              QueryTriggers triggers, bool nearestOnly) const {
  std::vector<RaycastHit> hits;
  Vec3 dir;
  if (!shape.IsValid() || !ValidDirection(direction, maxDistance, dir)) return hits;
  // The union of the start and end bounds covers every position between, since the shape only
  // translates. A sphere of radius 0.5 moved from x 0 to 10 spans x -0.5 to 10.5; colliders
  // outside skip the costly cast.
  Bounds swept = shape.bounds();
  swept.Encapsulate(shape.Translated(dir * maxDistance).bounds());
  for (Collider* c : colliders_) {
    const WorldShape* target = c->worldShape();
    if (!target || !Accepts(*c, mask, triggers) || !swept.Intersects(target->bounds())) continue;
    shapecast::CastResult r;
    // In nearest-only mode the list holds at most one hit, and its distance caps later casts.
    // Otherwise each collider gets the full distance.
    float limit = nearestOnly && !hits.empty() ? hits.front().distance : maxDistance;
    // A collider that the shape already overlaps at the start is not reported, because the cast
    // returns false for it.
    if (!shapecast::Cast(shape, dir, limit, *target, r)) continue;
    RaycastHit h{r.point, r.normal, r.distance, c};
    if (nearestOnly && !hits.empty()) {
      if (h.distance < hits.front().distance) hits.front() = h;
    } else {
      hits.push_back(h);
    }
  }
  SortNearestFirst(hits);
  return hits;
}

bool PhysicsWorld::SphereCast(const Vec3& origin, float radius, const Vec3& direction,
                              float maxDistance, LayerMask mask, RaycastHit* hit,
                              QueryTriggers triggers) const {
  auto hits =
      CastAll(WorldShape::Sphere(origin, radius), direction, maxDistance, mask, triggers, true);
  if (hits.empty()) return false;
  if (hit) *hit = hits.front();
  return true;
}

std::vector<RaycastHit> PhysicsWorld::SphereCastAll(const Vec3& origin, float radius,
                                                    const Vec3& direction, float maxDistance,
                                                    LayerMask mask, QueryTriggers triggers) const {
  return CastAll(WorldShape::Sphere(origin, radius), direction, maxDistance, mask, triggers, false);
}

bool PhysicsWorld::BoxCast(const Vec3& center, const Vec3& halfExtents, const Vec3& direction,
                           const Quat& orientation, float maxDistance, LayerMask mask,
                           RaycastHit* hit, QueryTriggers triggers) const {
  // The orientation is normalized here, so callers may pass a quaternion that has drifted from
  // unit length.
  auto hits = CastAll(WorldShape::Box(center, glm::normalize(orientation), halfExtents), direction,
                      maxDistance, mask, triggers, true);
  if (hits.empty()) return false;
  if (hit) *hit = hits.front();
  return true;
}

std::vector<RaycastHit> PhysicsWorld::BoxCastAll(const Vec3& center, const Vec3& halfExtents,
                                                 const Vec3& direction, const Quat& orientation,
                                                 float maxDistance, LayerMask mask,
                                                 QueryTriggers triggers) const {
  return CastAll(WorldShape::Box(center, glm::normalize(orientation), halfExtents), direction,
                 maxDistance, mask, triggers, false);
}

std::vector<Collider*> PhysicsWorld::Overlap(const WorldShape& shape, LayerMask mask,
                                             QueryTriggers triggers) const {
  std::vector<Collider*> out;
  // An invalid shape gives an empty list, the same as finding nothing.
  if (!shape.IsValid()) return out;
  Bounds b = shape.bounds();
  for (Collider* c : colliders_) {
    const WorldShape* target = c->worldShape();
    if (target && Accepts(*c, mask, triggers) && b.Intersects(target->bounds()) &&
        narrowphase::Overlaps(shape, *target))
      out.push_back(c);
  }
  return out;
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const Vec3& center, const Vec3& halfExtents,
                                                const Quat& orientation, LayerMask mask,
                                                QueryTriggers triggers) const {
  return Overlap(WorldShape::Box(center, glm::normalize(orientation), halfExtents), mask, triggers);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vec3& center, float radius, LayerMask mask,
                                                   QueryTriggers triggers) const {
  return Overlap(WorldShape::Sphere(center, radius), mask, triggers);
}

}  // namespace engine

// The World's physics: the registry of colliders and bodies, the fixed step
// (bodies move, then contacts are compared with the previous step and the
// enter/stay/exit callbacks go out) and the ray, cast and overlap queries.
//
// Contact rules:
//  - collision callbacks need two solid colliders and at least one dynamic
//    body among them; a pair counts as touching while its gap is within
//    contactOffset(), so resting and driving contacts never flicker;
//  - trigger callbacks need a trigger and a body (kinematic is enough) on at
//    least one side; two colliders without bodies never report;
//  - colliders of the same body never pair;
//  - each side's callbacks go to the components of the collider's object and,
//    when its body sits on another object (child colliders), to that object's
//    components too;
//  - a collider that is disabled, deactivated or destroyed sends the exits it
//    owes at once, from its OnDisable, to both sides.
#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/BodySolver.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/QueryTriggers.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Layers.h"
#include "engine/scene/WorldSystem.h"

namespace engine {

class Collider;
class Rigidbody;
class World;

class PhysicsWorld : public WorldSystem {
 public:
  static constexpr float kDefaultContactOffset = 0.01f;

  PhysicsWorld() = default;
  ~PhysicsWorld() override;

  int order() const override {
    return 0;
  }  // before particle collisions, which read the moved colliders
  void OnFixedStep(World& world) override;

  const Vec3& gravity() const { return gravity_; }
  void SetGravity(const Vec3& gravity);
  float contactOffset() const { return contactOffset_; }
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool LayersCollide(int layerA, int layerB) const;

  void Register(Collider& collider);
  void Unregister(Collider& collider);
  void Register(Rigidbody& body);
  void Unregister(Rigidbody& body);
  // The enabled body on that very object, if any: what a collider's
  // attachedRigidbody looks up on itself and each parent, every step.
  Rigidbody* BodyOn(const GameObject& object) const;
  // Enabled colliders on active objects, in the order they joined.
  const std::vector<Collider*>& colliders() const { return colliders_; }
  const std::vector<Rigidbody*>& bodies() const { return bodies_; }

  bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask,
               RaycastHit* hit, QueryTriggers triggers = QueryTriggers::Ignore) const;
  // Every hit, nearest first.
  std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                     LayerMask mask,
                                     QueryTriggers triggers = QueryTriggers::Ignore) const;
  bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, float maxDistance,
                  LayerMask mask, RaycastHit* hit,
                  QueryTriggers triggers = QueryTriggers::Ignore) const;
  std::vector<RaycastHit> SphereCastAll(const Vec3& origin, float radius, const Vec3& direction,
                                        float maxDistance, LayerMask mask,
                                        QueryTriggers triggers = QueryTriggers::Ignore) const;
  bool BoxCast(const Vec3& center, const Vec3& halfExtents, const Vec3& direction,
               const Quat& orientation, float maxDistance, LayerMask mask, RaycastHit* hit,
               QueryTriggers triggers = QueryTriggers::Ignore) const;
  std::vector<RaycastHit> BoxCastAll(const Vec3& center, const Vec3& halfExtents,
                                     const Vec3& direction, const Quat& orientation,
                                     float maxDistance, LayerMask mask,
                                     QueryTriggers triggers = QueryTriggers::Ignore) const;
  std::vector<Collider*> OverlapBox(const Vec3& center, const Vec3& halfExtents,
                                    const Quat& orientation, LayerMask mask,
                                    QueryTriggers triggers = QueryTriggers::Ignore) const;
  std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, LayerMask mask,
                                       QueryTriggers triggers = QueryTriggers::Ignore) const;

  // Whether a query with this mask and trigger rule considers the collider.
  static bool Accepts(const Collider& collider, LayerMask mask, QueryTriggers triggers);

 private:
  std::vector<RaycastHit> CastAll(const WorldShape& shape, const Vec3& direction, float maxDistance,
                                  LayerMask mask, QueryTriggers triggers, bool nearestOnly) const;
  std::vector<Collider*> Overlap(const WorldShape& shape, LayerMask mask,
                                 QueryTriggers triggers) const;

  std::vector<Collider*> colliders_;
  std::vector<Rigidbody*> bodies_;
  std::unordered_map<const GameObject*, Rigidbody*> bodyByObject_;
  Vec3 gravity_{0.0f, -9.81f, 0.0f};
  float contactOffset_ = kDefaultContactOffset;
  std::array<uint32_t, kMaxLayers> layerCollisions_ = MakeAllLayers();
  uint64_t nextSerial_ = 1;
  BodySolver solver_;
  ContactTracker contacts_;

  static std::array<uint32_t, kMaxLayers> MakeAllLayers() {
    std::array<uint32_t, kMaxLayers> all;
    all.fill(kAllLayers);
    return all;
  }
};

}  // namespace engine

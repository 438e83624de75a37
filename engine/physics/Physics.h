// The physics queries as plain calls on a World (they use its PhysicsWorld),
// plus the ray-crossing helpers that tell whether a point lies inside a
// collider, which the level tools use to place crops.
#pragma once

#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/QueryTriggers.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Layers.h"

namespace engine {

class Collider;
class World;

class Physics {
 public:
  // Where crossing counts start from: far above any level.
  static constexpr float kOutsideHeight = 5000.0f;
  // How far past each surface hit the next ray starts.
  static constexpr float kCrossingStep = 0.001f;

  static bool Raycast(World& world, const Vec3& origin, const Vec3& direction, float maxDistance,
                      LayerMask mask, RaycastHit* hit,
                      QueryTriggers triggers = QueryTriggers::Ignore);
  static std::vector<RaycastHit> RaycastAll(World& world, const Vec3& origin, const Vec3& direction,
                                            float maxDistance, LayerMask mask,
                                            QueryTriggers triggers = QueryTriggers::Ignore);
  static bool SphereCast(World& world, const Vec3& origin, float radius, const Vec3& direction,
                         float maxDistance, LayerMask mask, RaycastHit* hit,
                         QueryTriggers triggers = QueryTriggers::Ignore);
  static std::vector<RaycastHit> SphereCastAll(World& world, const Vec3& origin, float radius,
                                               const Vec3& direction, float maxDistance,
                                               LayerMask mask,
                                               QueryTriggers triggers = QueryTriggers::Ignore);
  static bool BoxCast(World& world, const Vec3& center, const Vec3& halfExtents,
                      const Vec3& direction, const Quat& orientation, float maxDistance,
                      LayerMask mask, RaycastHit* hit,
                      QueryTriggers triggers = QueryTriggers::Ignore);
  static std::vector<RaycastHit> BoxCastAll(World& world, const Vec3& center,
                                            const Vec3& halfExtents, const Vec3& direction,
                                            const Quat& orientation, float maxDistance,
                                            LayerMask mask,
                                            QueryTriggers triggers = QueryTriggers::Ignore);
  static std::vector<Collider*> OverlapBox(World& world, const Vec3& center,
                                           const Vec3& halfExtents, const Quat& orientation,
                                           LayerMask mask,
                                           QueryTriggers triggers = QueryTriggers::Ignore);
  static std::vector<Collider*> OverlapSphere(World& world, const Vec3& center, float radius,
                                              LayerMask mask,
                                              QueryTriggers triggers = QueryTriggers::Ignore);

  // Times the segment from `from` to `to` enters `collider` (a ray starting
  // inside does not hit, so each surface met from outside counts once; after
  // a hit the search goes on from just past it). Works on the collider's
  // shape whether or not it is enabled, so marker volumes can be switched off.
  static int CountCrossings(const Vec3& from, const Vec3& to, const Collider& collider);
  // Odd crossings down from far above to the point and back up mean inside.
  static bool IsInsideCollider(const Collider& collider, const Vec3& point);
};

}  // namespace engine

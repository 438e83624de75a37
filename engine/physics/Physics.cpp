/*
 * Forwards ray, cast and overlap queries to the world's PhysicsWorld with their arguments
 * unchanged, so validation, filtering and ordering happen there. The two crossing helpers stand
 * apart: they take no world and work on a single collider. IsInsideCollider runs CountCrossings
 * down to a point and back up, and the parity of the sum decides.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/Collider.h"
#include "engine/scene/World.h"

namespace engine {

// `hit` may be null when only the yes or no matters; it is written only on success.
bool Physics::Raycast(World& world, const Vec3& origin, const Vec3& direction, float maxDistance,
                      LayerMask mask, RaycastHit* hit, QueryTriggers triggers) {
  return world.system<PhysicsWorld>().Raycast(origin, direction, maxDistance, mask, hit, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(World& world, const Vec3& origin, const Vec3& direction,
                                            float maxDistance, LayerMask mask,
                                            QueryTriggers triggers) {
  return world.system<PhysicsWorld>().RaycastAll(origin, direction, maxDistance, mask, triggers);
}

bool Physics::SphereCast(World& world, const Vec3& origin, float radius, const Vec3& direction,
                         float maxDistance, LayerMask mask, RaycastHit* hit,
                         QueryTriggers triggers) {
  return world.system<PhysicsWorld>().SphereCast(origin, radius, direction, maxDistance, mask, hit,
                                                 triggers);
}

bool Physics::BoxCast(World& world, const Vec3& center, const Vec3& halfExtents,
                      const Vec3& direction, const Quat& orientation, float maxDistance,
                      LayerMask mask, RaycastHit* hit, QueryTriggers triggers) {
  return world.system<PhysicsWorld>().BoxCast(center, halfExtents, direction, orientation,
                                              maxDistance, mask, hit, triggers);
}

std::vector<RaycastHit> Physics::SphereCastAll(World& world, const Vec3& origin, float radius,
                                               const Vec3& direction, float maxDistance,
                                               LayerMask mask, QueryTriggers triggers) {
  return world.system<PhysicsWorld>().SphereCastAll(origin, radius, direction, maxDistance, mask,
                                                    triggers);
}

std::vector<RaycastHit> Physics::BoxCastAll(World& world, const Vec3& center,
                                            const Vec3& halfExtents, const Vec3& direction,
                                            const Quat& orientation, float maxDistance,
                                            LayerMask mask, QueryTriggers triggers) {
  return world.system<PhysicsWorld>().BoxCastAll(center, halfExtents, direction, orientation,
                                                 maxDistance, mask, triggers);
}

std::vector<Collider*> Physics::OverlapBox(World& world, const Vec3& center,
                                           const Vec3& halfExtents, const Quat& orientation,
                                           LayerMask mask, QueryTriggers triggers) {
  return world.system<PhysicsWorld>().OverlapBox(center, halfExtents, orientation, mask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(World& world, const Vec3& center, float radius,
                                              LayerMask mask, QueryTriggers triggers) {
  return world.system<PhysicsWorld>().OverlapSphere(center, radius, mask, triggers);
}

int Physics::CountCrossings(const Vec3& from, const Vec3& to, const Collider& collider) {
  Vec3 delta = to - from;
  float remaining = glm::length(delta);
  // The negated comparison turns away a NaN length along with zero, so the division below never
  // sees either.
  if (!(remaining > 0.0f) || !IsFinite(delta)) return 0;
  Vec3 dir = delta / remaining;
  Vec3 origin = from;
  int crossings = 0;
  RaycastHit hit;
  while (remaining > 0.0f && collider.Raycast(origin, dir, remaining, hit)) {
    ++crossings;
    // The next ray starts 0.001 past the surface, inside the shape, so the same face is not met
    // again. Going from y 5000 down to y 1 through a box top at y 3, the hit is at 4997 and 1.999
    // is left to search.
    float advance = hit.distance + kCrossingStep;
    origin += dir * advance;
    remaining -= advance;
  }
  return crossings;
}

bool Physics::IsInsideCollider(const Collider& collider, const Vec3& point) {
  // The start sits on the world's vertical axis, so the line to a point away from that axis is
  // slanted, not vertical.
  Vec3 above(0.0f, kOutsideHeight, 0.0f);
  // Only entries count, so both directions are needed. For a box from y 0 to 3, a point at y 1
  // gives 1 down and 0 up, odd, so inside; y -1 gives 1 and 1, even, so outside. A non-finite
  // point gives 0 and reads as outside.
  int crossings = CountCrossings(above, point, collider) + CountCrossings(point, above, collider);
  return crossings % 2 == 1;
}

}  // namespace engine

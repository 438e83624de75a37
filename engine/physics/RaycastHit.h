// What a ray or shape cast met: the point and surface normal, the distance
// travelled along the query, and the collider.
#pragma once

#include "engine/core/Math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

struct RaycastHit {
  Vec3 point{0.0f};
  Vec3 normal{0.0f};
  float distance = 0.0f;
  Collider* collider = nullptr;

  Rigidbody* rigidbody() const;
  GameObject* gameObject() const;
};

}  // namespace engine

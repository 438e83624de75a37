// What a collision callback receives: the other collider and its object and
// body, the contact points and normal as seen from the receiving side, and
// how fast the other side moves relative to this one. Exit callbacks carry
// the contacts of the last step in which the two touched.
#pragma once

#include <vector>

#include "engine/physics/ContactPoint.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

struct Collision {
  Collider* collider = nullptr;      // the other collider
  GameObject* gameObject = nullptr;  // the other collider's object
  Rigidbody* rigidbody = nullptr;    // the other collider's body; null for static geometry
  Collider* thisCollider = nullptr;  // the receiving side's collider (a body may own several)
  // The other body's velocity minus this one's, before contacts stopped them.
  Vec3 relativeVelocity{0.0f};
  std::vector<ContactPoint> contacts;

  Vec3 normal() const { return contacts.empty() ? Vec3(0.0f) : contacts.front().normal; }
  Vec3 point() const {
    if (contacts.empty()) return Vec3(0.0f);
    Vec3 sum(0.0f);
    for (const auto& c : contacts) sum += c.point;
    return sum / static_cast<float>(contacts.size());
  }
};

}  // namespace engine

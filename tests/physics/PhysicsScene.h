// Small scene builders and a callback recorder shared by the physics tests.
#pragma once

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/World.h"

namespace physics_test {

using engine::Vec3;

// The object gets no parent, so pos and euler are world values; the angles are in degrees.
inline engine::GameObject* Place(engine::World& w, const std::string& name, const Vec3& pos,
                                 const Vec3& euler = Vec3(0.0f)) {
  engine::GameObject* go = w.CreateObject(name);
  go->transform().SetPosition(pos);
  go->transform().SetEulerAngles(euler);
  return go;
}

// Size is the full edge length: a box of size 1 resting on ground at y = 0 has its centre at 0.5.
// These builders add the shape only, so an object that should move needs a Rigidbody from its
// caller.
inline engine::BoxCollider* AddBox(engine::GameObject* go, const Vec3& size, bool trigger = false) {
  auto* c = go->AddComponent<engine::BoxCollider>();
  c->SetSize(size);
  c->SetTrigger(trigger);
  return c;
}

inline engine::SphereCollider* AddSphere(engine::GameObject* go, float radius,
                                         bool trigger = false) {
  auto* c = go->AddComponent<engine::SphereCollider>();
  c->SetRadius(radius);
  c->SetTrigger(trigger);
  return c;
}

// Height includes both round ends, and direction 1 stands the capsule along y: one 2 high rests
// with its centre at 1.
inline engine::CapsuleCollider* AddCapsule(engine::GameObject* go, float radius, float height,
                                           int direction) {
  auto* c = go->AddComponent<engine::CapsuleCollider>();
  c->SetRadius(radius);
  c->SetHeight(height);
  c->SetDirection(direction);
  return c;
}

// Writes each callback as "Enter:Trigger:<other name>" and the like.
class ContactLog : public engine::Component {
 public:
  std::vector<std::string> lines;
  // Only the collision callbacks add here, so an index matches the one in lines only as long as no
  // trigger has been logged.
  std::vector<engine::Collision> collisions;

  void OnTriggerEnter(engine::Collider& o) override { Add("Enter", "Trigger", o); }
  void OnTriggerStay(engine::Collider& o) override { Add("Stay", "Trigger", o); }
  void OnTriggerExit(engine::Collider& o) override { Add("Exit", "Trigger", o); }
  void OnCollisionEnter(const engine::Collision& c) override { AddCollision("Enter", c); }
  void OnCollisionStay(const engine::Collision& c) override { AddCollision("Stay", c); }
  void OnCollisionExit(const engine::Collision& c) override { AddCollision("Exit", c); }

  // The lines without the Stay ones, which repeat every step.
  std::vector<std::string> Changes() const {
    std::vector<std::string> out;
    // Searching backwards from position 0 can match only at the start, so this drops lines by
    // prefix and keeps an Enter or Exit whose object name contains "Stay".
    for (const auto& l : lines)
      if (l.rfind("Stay", 0) != 0) out.push_back(l);
    return out;
  }
  // The whole line must match, and objects that share a name are counted together.
  int Count(const std::string& line) const {
    int n = 0;
    for (const auto& l : lines) n += l == line ? 1 : 0;
    return n;
  }

 private:
  void Add(const char* phase, const char* kind, engine::Collider& o) {
    // The name is copied into the line, so it can still be read after the other object is
    // destroyed.
    lines.push_back(std::string(phase) + ":" + kind + ":" + o.gameObject().name());
  }
  void AddCollision(const char* phase, const engine::Collision& c) {
    collisions.push_back(c);
    lines.push_back(std::string(phase) + ":Collision:" + c.gameObject->name());
  }
};

// Fifty steps make one second.
constexpr float kStep = 0.02f;  // one physics step per frame

}  // namespace physics_test

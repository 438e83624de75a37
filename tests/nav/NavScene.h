// Small walkable scenes for the navigation tests: flat ground boxes with
// their tops at y = 0, walls standing on them, surfaces and agents.
#pragma once

#include <string>
#include <vector>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshLink.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/World.h"

namespace nav_test {

using engine::Vec2;
using engine::Vec3;

constexpr float kStep = 0.02f;  // one physics step per frame

// A slab of ground `size` wide (x) and deep (z) whose top is at y = 0 where
// it stands, centred on (x, z) in its parent's space.
inline engine::GameObject* Ground(engine::World& w, const std::string& name, Vec2 center, Vec2 size,
                                  engine::Transform* parent = nullptr) {
  engine::GameObject* go = w.CreateObject(name, parent);
  go->transform().SetLocalPosition(Vec3(center.x, 0.0f, center.y));
  auto* box = go->AddComponent<engine::BoxCollider>();
  box->SetCenter(Vec3(0.0f, -0.5f, 0.0f));
  box->SetSize(Vec3(size.x, 1.0f, size.y));
  return go;
}

// A solid block 2 high standing on the ground.
inline engine::GameObject* Wall(engine::World& w, Vec2 center, Vec2 size,
                                engine::Transform* parent = nullptr) {
  engine::GameObject* go = w.CreateObject("Wall", parent);
  go->transform().SetLocalPosition(Vec3(center.x, 1.0f, center.y));
  go->AddComponent<engine::BoxCollider>()->SetSize(Vec3(size.x, 2.0f, size.y));
  return go;
}

inline engine::NavMeshSurface* Surface(engine::World& w,
                                       const std::vector<engine::GameObject*>& ground,
                                       float cell = 0.25f, float radius = 0.4f) {
  engine::NavMeshSurface* s = w.CreateObject("Surface")->AddComponent<engine::NavMeshSurface>();
  s->settings.cellSize = cell;
  s->settings.agentRadius = radius;
  for (engine::GameObject* g : ground) s->AddGroundObject(*g);
  s->Build();
  return s;
}

// A surface on the ground object itself, so it moves with that object.
inline engine::NavMeshSurface* SurfaceOn(engine::GameObject& ground, float cell = 0.25f,
                                         float radius = 0.4f) {
  auto* s = ground.AddComponent<engine::NavMeshSurface>();
  s->settings.cellSize = cell;
  s->settings.agentRadius = radius;
  s->Build();
  return s;
}

inline engine::NavMeshLink* Link(engine::World& w, Vec3 start, Vec3 end, float width = 0.0f,
                                 engine::Transform* parent = nullptr) {
  auto* link = w.CreateObject("Link", parent)->AddComponent<engine::NavMeshLink>();
  link->SetStartPoint(start);
  link->SetEndPoint(end);
  link->SetWidth(width);
  return link;
}

inline engine::NavMeshAgent* Agent(engine::World& w, Vec3 at, const std::string& name = "Agent") {
  engine::GameObject* go = w.CreateObject(name);
  go->transform().SetPosition(at);
  return go->AddComponent<engine::NavMeshAgent>();
}

inline void RunFor(engine::World& w, float seconds) {
  for (int i = static_cast<int>(seconds / kStep + 0.5f); i > 0; --i) w.Step(kStep);
}

// Steps until the agent stands still at its end, at most `limit` seconds.
inline float RunUntilStill(engine::World& w, engine::NavMeshAgent& a, float limit = 30.0f) {
  float t = 0.0f;
  w.Step(kStep);
  for (; t < limit; t += kStep) {
    w.Step(kStep);
    if (!a.pathPending() && a.remainingDistance() <= a.stoppingDistance() + 1e-3f &&
        a.velocity() == Vec3(0.0f))
      break;
  }
  return t;
}

// Whether the point is on the walkable area (within a millimetre).
inline bool OnArea(engine::World& w, Vec3 p) {
  engine::NavMeshHit hit;
  return engine::NavMesh::Of(w).SamplePosition(p, 1e-3f, hit);
}

inline float Flat(Vec3 a, Vec3 b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

}  // namespace nav_test

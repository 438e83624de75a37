/*
 * Collects the ground and obstacles of a walkable surface and hands them to its NavGrid. Build()
 * takes the object's frame once and expresses both lists in it, so they agree with each other,
 * then stamps a new serial and tells the NavMesh. Sources are only stored when added; they have no
 * effect until the next Build().
 */
#include "engine/nav/NavMeshSurface.h"

#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/WorldShape.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// Shared by the surfaces of the whole program, so that a serial tells apart builds of different
// surfaces too.
uint64_t g_buildSerial = 0;

// The box in the frame, as the rectangle that holds its corners.
Bounds InFrame(const WorldShape& shape, const NavFrame& frame) {
  Bounds out;
  // The three bits of i choose the side on each axis: i = 5 (binary 101) takes the plus side of
  // axes 0 and 2 and the minus side of axis 1.
  for (int i = 0; i < 8; ++i) {
    Vec3 corner = shape.center;
    for (int k = 0; k < 3; ++k)
      corner += shape.Axis(k) * shape.halfExtents[k] * ((i >> k) & 1 ? 1.0f : -1.0f);
    out.Encapsulate(frame.ToLocal(corner));
  }
  return out;
}

void AddBoxesOf(const GameObject& object, const NavFrame& frame, std::vector<Bounds>& out) {
  for (const BoxCollider* box : object.GetComponents<BoxCollider>()) {
    const WorldShape* shape = box->enabled() && !box->isTrigger() ? box->worldShape() : nullptr;
    if (shape) out.push_back(InFrame(*shape, frame));
  }
}

}  // namespace

void NavMeshSurface::AddGroundObject(const GameObject& object) {
  groundObjects_.push_back(object.handle());
}

void NavMeshSurface::AddGroundBox(const Bounds& box) { groundBoxes_.push_back(box); }

void NavMeshSurface::AddObstacleBox(const Bounds& box) { obstacleBoxes_.push_back(box); }

void NavMeshSurface::ClearSources() {
  groundObjects_.clear();
  groundBoxes_.clear();
  obstacleBoxes_.clear();
}

bool NavMeshSurface::Build() {
  NavFrame f = frame();
  bool ok = grid_.Build(GroundInFrame(f), ObstaclesInFrame(f), settings);
  // A failed build takes a new serial as well, since the grid has been replaced either way.
  buildSerial_ = ++g_buildSerial;
  if (!ok) Log::Warn("NavMeshSurface '", gameObject().name(), "': nothing to walk on");
  if (mesh_) mesh_->SurfaceChanged();
  return ok;
}

std::vector<Bounds> NavMeshSurface::GroundInFrame(const NavFrame& frame) const {
  std::vector<Bounds> out = groundBoxes_;
  for (const Handle<GameObject>& h : groundObjects_)
    if (const GameObject* object = h.get()) AddBoxesOf(*object, frame, out);
  // What counts is whether ground was given, not whether it yielded boxes: a listed object that is
  // gone still keeps this fallback from running.
  if (groundObjects_.empty() && groundBoxes_.empty()) AddBoxesOf(gameObject(), frame, out);
  return out;
}

bool NavMeshSurface::Carves(const Collider& c) const {
  return !c.isTrigger() && !c.attachedRigidbody() && c.worldShape() &&
         (!ownObstaclesOnly || c.transform().IsChildOf(transform())) &&
         (settings.obstacleLayers & Layers::MaskOf(c.gameObject().layer())) != 0;
}

std::vector<NavObstacle> NavMeshSurface::ObstaclesInFrame(const NavFrame& frame) const {
  std::vector<NavObstacle> out;
  for (const Bounds& b : obstacleBoxes_)
    out.push_back(NavObstacle::Box({(b.min.x + b.max.x) * 0.5f, (b.min.z + b.max.z) * 0.5f},
                                   {1.0f, 0.0f}, {b.extents().x, b.extents().z}, b.min.y, b.max.y));
  const PhysicsWorld* physics = world().findSystem<PhysicsWorld>();
  // Obstacle boxes added by hand stay in the list even when colliders are not carved or the world
  // has no physics.
  if (!settings.carveColliders || !physics) return out;
  for (const Collider* c : physics->colliders())
    if (Carves(*c)) out.push_back(NavObstacle::FromShape(*c->worldShape(), frame));
  return out;
}

void NavMeshSurface::OnEnable() {
  mesh_ = &NavMesh::Of(world());
  mesh_->Register(*this);
}

void NavMeshSurface::Start() {
  // An earlier call to Build() that gave a walkable grid is kept.
  if (buildOnStart && !built()) Build();
}

void NavMeshSurface::OnDisable() {
  if (NavMesh* mesh = world().findSystem<NavMesh>()) mesh->Unregister(*this);
  mesh_ = nullptr;
}

}  // namespace engine

/*
 * Keeps lists of registered surfaces, links and agents, and a graph built from the first two. The
 * graph is brought up to date lazily: queries go through Refresh, which rebuilds it if something
 * registered, changed or moved, and raises topology_ only if the graph's signature differs. Paths
 * are stamped with that number, so agents can tell when theirs is out of date. In a fixed step all
 * agents move first, overlapping ones are then pushed apart, and only after that are the
 * transforms written.
 */
#include "engine/nav/NavMesh.h"

#include <algorithm>
#include <cmath>

#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshLink.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

Vec2 Flat(const Vec3& v) { return {v.x, v.z}; }

template <class T>
void Add(std::vector<T*>& list, T& item, bool& dirty) {
  // Registering twice keeps a single entry, but still marks the graph for a rebuild.
  if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
  dirty = true;
}

template <class T>
void Drop(std::vector<T*>& list, T& item, bool& dirty) {
  list.erase(std::remove(list.begin(), list.end(), &item), list.end());
  dirty = true;
}

}  // namespace

NavMesh& NavMesh::Of(World& world) { return world.system<NavMesh>(); }

void NavMesh::Register(NavMeshSurface& surface) { Add(surfaces_, surface, dirty_); }
void NavMesh::Unregister(NavMeshSurface& surface) { Drop(surfaces_, surface, dirty_); }
void NavMesh::Register(NavMeshLink& link) { Add(links_, link, dirty_); }
void NavMesh::Unregister(NavMeshLink& link) { Drop(links_, link, dirty_); }
// Agents are not part of the graph, so their coming and going leaves dirty_ alone.
void NavMesh::Register(NavMeshAgent& agent) {
  if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end()) agents_.push_back(&agent);
}
void NavMesh::Unregister(NavMeshAgent& agent) {
  agents_.erase(std::remove(agents_.begin(), agents_.end(), &agent), agents_.end());
}

// The graph follows the surfaces and links where they are: any move or
// change rebuilds it (cheap: the grids themselves are kept).
bool NavMesh::Moved() {
  // The key is a flat list of number pairs, such as {3, 1, 5, 2} for one surface and one link. It
  // does not say whose numbers they are; dirty_ covers a changed list.
  scratch_.clear();
  for (const NavMeshSurface* s : surfaces_) {
    scratch_.push_back(s->transform().version());
    scratch_.push_back(s->buildSerial());
  }
  for (const NavMeshLink* l : links_) {
    scratch_.push_back(l->transform().version());
    scratch_.push_back(l->serial());
  }
  if (scratch_ == key_) return false;
  key_.swap(scratch_);
  return true;
}

void NavMesh::Refresh() {
  // Moved() has to come first: it also stores the new key, and skipping it while dirty_ is set
  // would cause a second rebuild next time.
  if (!Moved() && !dirty_) return;
  dirty_ = false;
  graph_.Rebuild(surfaces_, links_);
  std::vector<uint64_t> signature = graph_.Signature();
  // A rebuild that yields the same signature leaves topology_ as it was, so agents keep their
  // paths.
  if (signature != signature_) {
    signature_.swap(signature);
    ++topology_;
  }
}

uint64_t NavMesh::topology() {
  Refresh();
  return topology_;
}

const NavGraph& NavMesh::graph() {
  Refresh();
  return graph_;
}

NavPoint NavMesh::Locate(const Vec3& world, float maxDistance) {
  Refresh();
  return graph_.Locate(world, maxDistance);
}

NavPoint NavMesh::PointOn(const NavMeshSurface& surface, const Vec3& local) {
  Refresh();
  int index = graph_.IndexOf(&surface);
  if (index < 0) return {};
  int cell = surface.grid().CellAt(Flat(local));
  if (!surface.grid().Walkable(cell)) return {};
  return graph_.PointOf(index, Flat(local), cell);
}

NavMeshPathStatus NavMesh::Plan(const NavPoint& start, const Vec3& target, NavMeshPath& path) {
  Refresh();
  finder_.Find(graph_, start, target, path);
  // Refresh has just run, so this is the number of the very graph that was searched; NeedsPlan
  // compares it later.
  path.topology = topology_;
  return path.status;
}

bool NavMesh::SamplePosition(const Vec3& point, float maxDistance, NavMeshHit& hit) {
  hit = NavMeshHit{};
  NavPoint p = Locate(point, maxDistance);
  if (!p.valid()) return false;
  hit.hit = true;
  hit.position = p.world;
  hit.distance = glm::length(p.world - point);
  hit.surface = graph_.surfaces()[p.surface].surface->handleAs<NavMeshSurface>();
  return true;
}

NavMeshPathStatus NavMesh::CalculatePath(const Vec3& from, const Vec3& to, NavMeshPath& path) {
  return Plan(Locate(from, kPlaceDistance), to, path);
}

bool NavMesh::Raycast(const Vec3& from, const Vec3& to, NavMeshHit& hit) {
  hit = NavMeshHit{};
  NavPoint start = Locate(from, kPlaceDistance);
  // A start off the area counts as stopped on the spot; only hit and position are filled in.
  if (!start.valid()) {
    hit.hit = true;
    hit.position = from;
    return true;
  }
  const NavGraphSurface& s = graph_.surfaces()[start.surface];
  // The ray runs flat in the surface's own frame, so the height of the target plays no part.
  Vec3 end = s.frame.ToLocal(to);
  NavGridHit h = s.grid->Raycast(Flat(start.local), Flat(end));
  int cell = s.grid->CellAt(h.point);
  // A stop at an edge may fall in a cell that is not walkable and has no usable height; the
  // start's height stands in.
  float floor = s.grid->Walkable(cell) ? s.grid->Height(cell) : start.local.y;
  hit.hit = h.hit;
  hit.position = s.frame.ToWorld(Vec3(h.point.x, floor, h.point.y));
  hit.normal = s.frame.DirectionToWorld(Vec3(h.normal.x, 0.0f, h.normal.y));
  // Measured from where the start was put on the area, not from the point passed in.
  hit.distance = glm::length(hit.position - start.world);
  hit.surface = s.surface->handleAs<NavMeshSurface>();
  return h.hit;
}

void NavMesh::OnFixedStep(World& world) {
  if (agents_.empty()) return;
  Refresh();
  const float dt = world.time().fixedDeltaTime();
  // Both loops run over a copy, so a change to agents_ during a step does not upset them.
  std::vector<NavMeshAgent*> agents = agents_;
  for (NavMeshAgent* a : agents) a->Step(*this, dt);
  KeepApart();
  for (NavMeshAgent* a : agents) a->Commit();
}

// Agents that overlap on one surface are pushed apart, half each.
void NavMesh::KeepApart() {
  for (size_t i = 0; i < agents_.size(); ++i)
    for (size_t j = i + 1; j < agents_.size(); ++j) {
      NavMeshAgent& a = *agents_[i];
      NavMeshAgent& b = *agents_[j];
      // Local positions can be compared only within one surface's frame.
      if (!a.Pushable() || !b.Pushable() || a.surface_ != b.surface_) continue;
      Vec2 d = Flat(b.local_) - Flat(a.local_);
      float distance = glm::length(d), least = a.radius_ + b.radius_;
      if (distance >= least) continue;
      // Agents on the same spot have no direction between them, so they part along x.
      Vec2 away = distance > 1e-5f ? d / distance : Vec2(1.0f, 0.0f);
      // Radii of 0.4 and 0.4 at a distance of 0.6 overlap by 0.2, so each moves 0.1. Nudge acts at
      // once, and later pairs see the new places.
      float push = (least - distance) * 0.5f;
      a.Nudge(-away * push);
      b.Nudge(away * push);
    }
}

}  // namespace engine

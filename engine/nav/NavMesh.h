// The World's navigation: the walkable surfaces, the links between them and
// the agents on them. It answers point, path and ray queries in world space
// and, every physics step before the physics runs, plans the agents' pending
// paths and moves them.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavGraph.h"
#include "engine/nav/NavMeshHit.h"
#include "engine/nav/NavMeshPath.h"
#include "engine/nav/NavPathfinder.h"
#include "engine/scene/WorldSystem.h"

namespace engine {

class NavMeshAgent;
class NavMeshLink;
class NavMeshSurface;
class World;

class NavMesh : public WorldSystem {
 public:
  // How far from the walkable area a point may be and still be put on it
  // (an agent that is enabled or warped there, the start of a path).
  static constexpr float kPlaceDistance = 2.0f;

  static NavMesh& Of(World& world);

  int order() const override { return -10; }  // agents move before the physics reads them
  void OnFixedStep(World& world) override;

  // The point of the walkable area nearest to `point`, within maxDistance.
  bool SamplePosition(const Vec3& point, float maxDistance, NavMeshHit& hit);
  // Plans at once from `from` (put on the area) towards `to`.
  NavMeshPathStatus CalculatePath(const Vec3& from, const Vec3& to, NavMeshPath& path);
  // Walks the floor from `from` (put on the area) straight towards `to` on
  // the surface it starts on. True when an edge stops it (hit at the edge),
  // false when it gets there (hit at the end); links are not crossed.
  bool Raycast(const Vec3& from, const Vec3& to, NavMeshHit& hit);

  // Changes whenever a path may have to change: a surface is built, comes or
  // goes, or a link joins or leaves other cells.
  uint64_t topology();
  const NavGraph& graph();
  // The pathfinder of the last query, for measuring it.
  const NavPathfinder& pathfinder() const { return finder_; }
  const std::vector<NavMeshSurface*>& surfaces() const { return surfaces_; }
  const std::vector<NavMeshLink*>& links() const { return links_; }
  const std::vector<NavMeshAgent*>& agents() const { return agents_; }

  // For the components.
  void Register(NavMeshSurface& surface);
  void Unregister(NavMeshSurface& surface);
  void Register(NavMeshLink& link);
  void Unregister(NavMeshLink& link);
  void Register(NavMeshAgent& agent);
  void Unregister(NavMeshAgent& agent);
  void SurfaceChanged() { dirty_ = true; }
  NavPoint Locate(const Vec3& world, float maxDistance);
  NavPoint PointOn(const NavMeshSurface& surface, const Vec3& local);
  NavMeshPathStatus Plan(const NavPoint& start, const Vec3& target, NavMeshPath& path);

 private:
  void Refresh();
  bool Moved();
  void KeepApart();

  std::vector<NavMeshSurface*> surfaces_;
  std::vector<NavMeshLink*> links_;
  std::vector<NavMeshAgent*> agents_;
  NavGraph graph_;
  NavPathfinder finder_;
  std::vector<uint64_t> key_, scratch_, signature_;
  bool dirty_ = true;
  uint64_t topology_ = 1;
};

}  // namespace engine

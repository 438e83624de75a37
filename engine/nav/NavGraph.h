// The walkable network at one moment: the built surfaces with their frames,
// every cell of every surface numbered as one node, and the lanes of the
// links between nodes. Regions joined by lanes share a component, so a target
// in another component is known to be out of reach before any search.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavFrame.h"

namespace engine {

class NavGrid;
class NavMeshLink;
class NavMeshSurface;

struct NavGraphSurface {
  NavMeshSurface* surface = nullptr;
  const NavGrid* grid = nullptr;
  NavFrame frame;
  int base = 0;        // node number of its cell 0
  int regionBase = 0;  // number of its region 0 among all regions
};

// One way across a link, from the node of one end to the node of the other.
struct NavLane {
  NavMeshLink* link = nullptr;
  int from = 0, to = 0;
  Vec3 fromLocal{0.0f}, toLocal{0.0f};  // on their surfaces, in their frames
  float cost = 0.0f;
};

// A point on the network.
struct NavPoint {
  int surface = -1;  // index in NavGraph::surfaces()
  int cell = -1;
  Vec3 local{0.0f};
  Vec3 world{0.0f};
  bool valid() const { return surface >= 0; }
};

class NavGraph {
 public:
  void Rebuild(const std::vector<NavMeshSurface*>& surfaces,
               const std::vector<NavMeshLink*>& links);

  const std::vector<NavGraphSurface>& surfaces() const { return surfaces_; }
  const std::vector<NavLane>& lanes() const { return lanes_; }
  int nodeCount() const { return nodeCount_; }
  bool empty() const { return surfaces_.empty(); }

  int SurfaceOf(int node) const;
  int IndexOf(const NavMeshSurface* surface) const;
  int Node(const NavPoint& p) const { return surfaces_[p.surface].base + p.cell; }
  Vec3 NodeWorld(int node) const;
  NavPoint PointOf(int surface, const Vec2& local, int cell) const;
  // The lanes leaving `node`: lanes()[first, last).
  bool HasLanes(int node) const { return laneFlags_[node] != 0; }
  void LanesFrom(int node, int& first, int& last) const;
  int ComponentOf(int node) const;
  int ComponentOf(int surface, int region) const;

  // The point of the network nearest to `world`, within maxDistance.
  NavPoint Locate(const Vec3& world, float maxDistance) const;
  // The same on one surface only.
  NavPoint LocateOn(int surface, const Vec3& world) const;
  // The reachable cells' point nearest to `world` among those of `component`.
  NavPoint NearestInComponent(int component, const Vec3& world) const;

  // What the paths depend on: the surfaces' builds and the lanes' nodes.
  std::vector<uint64_t> Signature() const;

 private:
  void AddLanes(NavMeshLink& link, float spacing);
  void AddLane(NavMeshLink& link, const NavPoint& a, const NavPoint& b);
  void JoinComponents();
  int Find(int region);

  std::vector<NavGraphSurface> surfaces_;
  std::vector<NavLane> lanes_;
  std::vector<uint8_t> laneFlags_;
  std::vector<int> parent_;     // union-find over all regions
  std::vector<int> component_;  // per region
  int nodeCount_ = 0;
};

}  // namespace engine

// Plans paths on a NavGraph: A* over the cells of every surface and the
// lanes of the links between them, then string-pulling of each stretch on
// one surface, so that corners are only where the way must turn.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavGraph.h"
#include "engine/nav/NavMeshPath.h"

namespace engine {

class NavPathfinder {
 public:
  // From `start` (on the graph) to the point of the graph nearest `target`;
  // a target out of reach gives a partial path to the nearest point that
  // can be reached.
  NavMeshPathStatus Find(const NavGraph& graph, const NavPoint& start, const Vec3& target,
                         NavMeshPath& path);
  // Nodes the last search took off its open list.
  int expanded() const { return expanded_; }

 private:
  struct Open {
    float f, h;
    int node;
  };
  // One stretch of the way on a single surface, between exact end points.
  struct Stretch {
    int surface;
    Vec2 from, to;
    std::vector<int> cells;  // the cells walked, ends included
    int laneAfter;           // the lane taken at its end, -1 at the goal
  };

  static bool Later(const Open& a, const Open& b);
  void Reset(size_t nodes);
  bool Search(const NavGraph& graph, int start, int goal, int& reached);
  void Expand(const NavGraph& graph, int node, const Vec3& goal);
  void Relax(const NavGraph& graph, int node, int next, float cost, int lane, const Vec3& goal);
  std::vector<Stretch> Stretches(const NavGraph& graph, const NavPoint& start, const NavPoint& goal,
                                 int reached) const;
  std::vector<Vec2> Pull(const NavGrid& grid, const Stretch& stretch) const;
  void Emit(const NavGraph& graph, const std::vector<Stretch>& stretches, NavMeshPath& path) const;
  void Straight(const NavGraph& graph, const NavPoint& start, const NavPoint& goal,
                NavMeshPath& path) const;

  std::vector<float> g_;
  std::vector<int> parent_, via_;
  std::vector<uint32_t> opened_, closed_;
  std::vector<Open> heap_;
  uint32_t generation_ = 0;
  int expanded_ = 0;
};

}  // namespace engine

/*
 * Finds a way from a point on the graph to a target and writes it as waypoints on their surfaces.
 * Find settles the goal and whether the path is partial, then takes the straight line if the goal
 * is in sight on the same surface. Otherwise Search fills the per-node arrays, Stretches walks
 * them back and cuts the way at links, and Emit pulls each stretch taut through Pull. Those arrays
 * are members reused between searches, so Stretches must run before the next Search, and one
 * pathfinder cannot serve two calls at once.
 */
#include "engine/nav/NavPathfinder.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/nav/NavGrid.h"
#include "engine/nav/NavMeshLink.h"
#include "engine/nav/NavMeshSurface.h"

namespace engine {
namespace {

constexpr float kSqrt2 = 1.41421356f;

Vec2 Flat(const Vec3& v) { return {v.x, v.z}; }

// Octile distance over the floor: the length of the best 8-way walk on an
// open grid, which the search approaches far faster than the straight line.
// Weighted a little, it heads for the goal through open ground at once; the
// corners are pulled taut afterwards, so the way loses nothing visible.
constexpr float kHeuristicWeight = 1.2f;

float Heuristic(const Vec3& a, const Vec3& b) {
  float dx = std::fabs(a.x - b.x), dz = std::fabs(a.z - b.z);
  float octile = std::max(dx, dz) + (kSqrt2 - 1.0f) * std::min(dx, dz);
  // For dx = 3 and dz = 4 on level floor the octile part is 4 + 0.414 * 3 = 5.24, weighted to
  // about 6.29. A weight above 1 can overrate what is left, so the way found need not be the
  // shortest.
  return kHeuristicWeight * (octile + std::fabs(a.y - b.y));
}

bool Visible(const NavGrid& grid, const Vec2& a, const Vec2& b) { return !grid.Raycast(a, b).hit; }

float FloorAt(const NavGrid& grid, const Vec2& p, int fallback) {
  int cell = grid.CellAt(p);
  // The point may fall in a cell that is not walkable; the height then comes from the fallback
  // cell, which the caller must choose on the same grid.
  return grid.Height(grid.Walkable(cell) ? cell : fallback);
}

// The farthest of candidates[i..] seen from `anchor`, probing in growing
// strides and then halving back; candidates[i] is always in sight.
size_t FarthestVisible(const NavGrid& grid, const Vec2& anchor, const std::vector<Vec2>& candidates,
                       size_t i) {
  const size_t last = candidates.size() - 1;
  // `good` is in sight and `bad` is out of sight or past the end. With i = 0 and last = 9 the
  // probes are 1, 3, 7, 9; if 7 is hidden, the halving goes on between 3 and 7. Sight can come and
  // go along the way, so a farther visible candidate may be missed.
  size_t good = i, bad = last + 1, stride = 1;
  while (good < last) {
    size_t probe = std::min(good + stride, last);
    if (!Visible(grid, anchor, candidates[probe])) {
      bad = probe;
      break;
    }
    good = probe;
    stride *= 2;
  }
  while (bad - good > 1) {
    size_t mid = good + (bad - good) / 2;
    (Visible(grid, anchor, candidates[mid]) ? good : bad) = mid;
  }
  return good;
}

// Corners that the corners on either side see past are dropped.
void DropSeenPast(const NavGrid& grid, std::vector<Vec2>& points) {
  // After a removal k stays, so that the next corner is tested against the same predecessor. The
  // first and last points are never dropped.
  for (size_t k = 1; k + 1 < points.size();) {
    if (Visible(grid, points[k - 1], points[k + 1]))
      points.erase(points.begin() + static_cast<std::ptrdiff_t>(k));
    else
      ++k;
  }
}

// Corners of cell centres stand up to a cell off the edge they turn round:
// each slides towards the chord of its neighbours as far as both legs stay
// on the area, so the way hugs the edge instead.
void Tighten(const NavGrid& grid, std::vector<Vec2>& points) {
  for (size_t k = 1; k + 1 < points.size(); ++k) {
    const Vec2 p = points[k - 1], n = points[k + 1], c = points[k];
    const Vec2 chord = n - p;
    const float len2 = glm::dot(chord, chord);
    // Neighbours that coincide have no chord to slide towards, and would divide by zero.
    if (len2 <= 0.0f) continue;
    const Vec2 aim = p + chord * std::clamp(glm::dot(c - p, chord) / len2, 0.0f, 1.0f);
    // `good` is a share of the slide already proven in sight of both neighbours; 0 leaves the
    // corner where it was. Eight halvings settle it to 1/256 of the slide, and only `good` is
    // used, never an untested share.
    float good = 0.0f, bad = 1.0f;
    for (int i = 0; i < 8; ++i) {
      const float t = 0.5f * (good + bad);
      const Vec2 q = glm::mix(c, aim, t);
      (Visible(grid, p, q) && Visible(grid, q, n) ? good : bad) = t;
    }
    points[k] = glm::mix(c, aim, good);
  }
}

}  // namespace

NavMeshPathStatus NavPathfinder::Find(const NavGraph& graph, const NavPoint& start,
                                      const Vec3& target, NavMeshPath& path) {
  path.waypoints.clear();
  path.target = target;
  path.status = NavMeshPathStatus::PathInvalid;
  expanded_ = 0;
  if (!start.valid() || graph.empty()) return path.status;
  // No limit on distance here: a far target still gets a goal, and the reach test below decides
  // whether it counts as reached.
  NavPoint goal = graph.Locate(target, std::numeric_limits<float>::infinity());
  if (!goal.valid()) return path.status;
  const int from = graph.Node(start);
  // A target farther from the area than its clearance and a cell is not reached.
  const NavGrid& goalGrid = *graph.surfaces()[goal.surface].grid;
  const float reach = goalGrid.settings().agentRadius + goalGrid.cellSize();
  bool partial = glm::length(goal.world - target) > reach;
  // Swapping the goal before searching spares a search through the whole component for a cell that
  // is not in it.
  if (graph.ComponentOf(graph.Node(goal)) != graph.ComponentOf(from)) {
    goal = graph.NearestInComponent(graph.ComponentOf(from), target);
    partial = true;
  }
  const NavGrid& grid = *graph.surfaces()[start.surface].grid;
  // No search is run in this case, so expanded() gives 0.
  if (goal.surface == start.surface && Visible(grid, Flat(start.local), Flat(goal.local))) {
    Straight(graph, start, goal, path);
  } else {
    int reached = from;
    if (!Search(graph, from, graph.Node(goal), reached)) {
      // The way must end where the parent chain ends, so the goal becomes the centre of the
      // reached cell. Taking off the surface's base turns a graph node back into a cell of its
      // grid.
      int s = graph.SurfaceOf(reached);
      int cell = reached - graph.surfaces()[s].base;
      goal = graph.PointOf(s, graph.surfaces()[s].grid->CellCenter(cell), cell);
      partial = true;
    }
    Emit(graph, Stretches(graph, start, goal, reached), path);
  }
  path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
  return path.status;
}

// The standard heap keeps its greatest element in front, so ordering by "later" brings out the
// lowest f. Ties go to the node nearer the goal, then to the lower index, which keeps the order
// repeatable.
bool NavPathfinder::Later(const Open& a, const Open& b) {
  if (a.f != b.f) return a.f > b.f;
  if (a.h != b.h) return a.h > b.h;
  return a.node > b.node;
}

// A node is open or closed only when its stamp equals generation_, so a new search need not clear
// the arrays. Stamps start at 0, which is never a running generation; when the counter wraps round
// to 0, all stamps are wiped so that old ones cannot match again.
void NavPathfinder::Reset(size_t nodes) {
  if (g_.size() != nodes) {
    g_.assign(nodes, 0.0f);
    parent_.assign(nodes, -1);
    via_.assign(nodes, -1);
    opened_.assign(nodes, 0);
    closed_.assign(nodes, 0);
    generation_ = 0;
  }
  if (++generation_ == 0) {
    std::fill(opened_.begin(), opened_.end(), 0);
    std::fill(closed_.begin(), closed_.end(), 0);
    generation_ = 1;
  }
  heap_.clear();
}

// A* towards the goal's cell; `reached` is the goal, or when it cannot be
// reached the node seen nearest to it.
bool NavPathfinder::Search(const NavGraph& graph, int start, int goal, int& reached) {
  Reset(static_cast<size_t>(graph.nodeCount()));
  const Vec3 goalWorld = graph.NodeWorld(goal);
  g_[start] = 0.0f;
  parent_[start] = via_[start] = -1;
  opened_[start] = generation_;
  float h = Heuristic(graph.NodeWorld(start), goalWorld), nearest = h;
  heap_.push_back({h, h, start});
  reached = start;
  while (!heap_.empty()) {
    std::pop_heap(heap_.begin(), heap_.end(), Later);
    Open o = heap_.back();
    heap_.pop_back();
    // Relax pushes a node again when it finds a cheaper way instead of changing the old entry, so
    // later copies of a closed node are skipped.
    if (closed_[o.node] == generation_) continue;
    closed_[o.node] = generation_;
    ++expanded_;
    // Tracks the closed node with the lowest estimate, the fallback end if the heap runs empty.
    if (o.h < nearest) {
      nearest = o.h;
      reached = o.node;
    }
    if (o.node == goal) {
      reached = goal;
      return true;
    }
    Expand(graph, o.node, goalWorld);
  }
  return false;
}

void NavPathfinder::Expand(const NavGraph& graph, int node, const Vec3& goal) {
  const NavGraphSurface& s = graph.surfaces()[graph.SurfaceOf(node)];
  const int cell = node - s.base, x = s.grid->CellX(cell), z = s.grid->CellZ(cell);
  for (int dz = -1; dz <= 1; ++dz)
    for (int dx = -1; dx <= 1; ++dx) {
      // The middle of the loop is the cell itself; should CanStep let it through, Relax drops it
      // because the node is already closed.
      int next = s.grid->CellAt(x + dx, z + dz);
      if (!s.grid->CanStep(cell, next)) continue;
      float step = s.grid->cellSize() * (dx != 0 && dz != 0 ? kSqrt2 : 1.0f);
      Relax(graph, node, s.base + next, step, -1, goal);
    }
  if (!graph.HasLanes(node)) return;
  int first = 0, last = 0;
  graph.LanesFrom(node, first, last);
  // `last` is one past the final lane. The lane's index is stored with the node, so that Stretches
  // can tell a crossing from a plain step, marked -1.
  for (int l = first; l < last; ++l)
    Relax(graph, node, graph.lanes()[l].to, graph.lanes()[l].cost, l, goal);
}

void NavPathfinder::Relax(const NavGraph& graph, int node, int next, float cost, int lane,
                          const Vec3& goal) {
  if (closed_[next] == generation_) return;
  float g = g_[node] + cost;
  // The stamp is tested first because g_ may still hold a cost from an earlier search. An equal
  // cost does not replace the parent already found.
  if (opened_[next] == generation_ && g >= g_[next]) return;
  opened_[next] = generation_;
  g_[next] = g;
  parent_[next] = node;
  via_[next] = lane;
  float h = Heuristic(graph.NodeWorld(next), goal);
  heap_.push_back({g + h, h, next});
  std::push_heap(heap_.begin(), heap_.end(), Later);
}

std::vector<NavPathfinder::Stretch> NavPathfinder::Stretches(const NavGraph& graph,
                                                             const NavPoint& start,
                                                             const NavPoint& goal,
                                                             int reached) const {
  std::vector<int> nodes;
  // Search gives the start a parent of -1, which ends this walk; the list comes out backwards and
  // is then reversed.
  for (int n = reached; n >= 0; n = parent_[n]) nodes.push_back(n);
  std::reverse(nodes.begin(), nodes.end());
  std::vector<Stretch> out;
  Stretch cur{start.surface, Flat(start.local), Flat(start.local), {start.cell}, -1};
  for (size_t k = 1; k < nodes.size(); ++k) {
    const int lane = via_[nodes[k]];
    // For nodes A, B, C, D with a lane from B to C, the first stretch holds A and B and names the
    // lane, and the second starts at the lane's far end with C and D and ends with -1.
    if (lane < 0) {
      cur.cells.push_back(nodes[k] - graph.surfaces()[cur.surface].base);
      continue;
    }
    const NavLane& l = graph.lanes()[lane];
    cur.to = Flat(l.fromLocal);
    cur.laneAfter = lane;
    out.push_back(cur);
    int s = graph.SurfaceOf(l.to);
    cur = Stretch{s, Flat(l.toLocal), Flat(l.toLocal), {l.to - graph.surfaces()[s].base}, -1};
  }
  cur.to = Flat(goal.local);
  out.push_back(cur);
  return out;
}

// The end cells are left out as candidates, since the exact end points stand in for them. Dropping
// and tightening come last, as both need the finished list of corners.
std::vector<Vec2> NavPathfinder::Pull(const NavGrid& grid, const Stretch& stretch) const {
  // A single point also serves a stretch that is entered and left at the same spot.
  if (stretch.from == stretch.to) return {stretch.from};
  if (stretch.cells.size() <= 2 || Visible(grid, stretch.from, stretch.to))
    return {stretch.from, stretch.to};
  std::vector<Vec2> candidates;
  for (size_t k = 1; k + 1 < stretch.cells.size(); ++k)
    candidates.push_back(grid.CellCenter(stretch.cells[k]));
  candidates.push_back(stretch.to);
  std::vector<Vec2> out{stretch.from};
  Vec2 anchor = stretch.from;
  for (size_t i = 0; i < candidates.size();) {
    size_t j = FarthestVisible(grid, anchor, candidates, i);
    out.push_back(candidates[j]);
    anchor = candidates[j];
    // FarthestVisible never returns less than i, so each round moves on and the loop ends with
    // stretch.to as the last corner.
    i = j + 1;
  }
  DropSeenPast(grid, out);
  Tighten(grid, out);
  return out;
}

void NavPathfinder::Emit(const NavGraph& graph, const std::vector<Stretch>& stretches,
                         NavMeshPath& path) const {
  for (const Stretch& stretch : stretches) {
    const NavGraphSurface& s = graph.surfaces()[stretch.surface];
    std::vector<Vec2> points = Pull(*s.grid, stretch);
    for (size_t k = 0; k < points.size(); ++k) {
      NavWaypoint w;
      w.surface = s.surface->handleAs<NavMeshSurface>();
      // The second flat coordinate is the frame's z; the floor height is read from the grid, with
      // the stretch's first cell as fallback.
      w.local = Vec3(points[k].x, FloorAt(*s.grid, points[k], stretch.cells.front()), points[k].y);
      w.world = s.frame.ToWorld(w.local);
      // Only the last corner of a stretch carries the link; the first corner of the next stretch
      // is where the crossing lands.
      if (k + 1 == points.size() && stretch.laneAfter >= 0) {
        w.crossesLink = true;
        w.link = graph.lanes()[stretch.laneAfter].link->handleAs<NavMeshLink>();
      }
      path.waypoints.push_back(w);
    }
  }
}

// Needs both points on the same surface, since one handle serves both. Their local points are
// taken whole, so no floor lookup is made.
void NavPathfinder::Straight(const NavGraph& graph, const NavPoint& start, const NavPoint& goal,
                             NavMeshPath& path) const {
  Handle<NavMeshSurface> surface =
      graph.surfaces()[start.surface].surface->handleAs<NavMeshSurface>();
  path.waypoints.push_back({surface, start.local, start.world, false, {}});
  path.waypoints.push_back({surface, goal.local, goal.world, false, {}});
}

}  // namespace engine

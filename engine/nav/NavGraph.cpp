/*
 * Flattens the built surfaces into one node numbering, adds links as one-way lanes and merges the
 * regions they join into components. Rebuild's order matters: lane ends are located on the
 * surfaces gathered first, LanesFrom searches lanes sorted by start node, and the components come
 * from the finished lanes. The queries only read these tables. The graph keeps pointers to
 * surfaces, grids and links, so it needs another Rebuild before use once one of those is gone.
 */
#include "engine/nav/NavGraph.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/nav/NavGrid.h"
#include "engine/nav/NavMeshLink.h"
#include "engine/nav/NavMeshSurface.h"

namespace engine {

void NavGraph::Rebuild(const std::vector<NavMeshSurface*>& surfaces,
                       const std::vector<NavMeshLink*>& links) {
  surfaces_.clear();
  lanes_.clear();
  nodeCount_ = 0;
  int regions = 0;
  float spacing = std::numeric_limits<float>::max();
  for (NavMeshSurface* s : surfaces) {
    if (!s->built()) continue;
    // The bases are the totals so far: surfaces of 100 and 50 cells get bases 0 and 100, so node
    // 120 is cell 20 of the second.
    surfaces_.push_back({s, &s->grid(), s->frame(), nodeCount_, regions});
    nodeCount_ += s->grid().cellCount();
    regions += s->grid().regionCount();
    // Two cells of the finest grid, so neighbouring lanes of a wide link rarely start in the same
    // cell.
    spacing = std::min(spacing, 2.0f * s->grid().cellSize());
  }
  for (NavMeshLink* link : links)
    if (link->activated() && !surfaces_.empty()) AddLanes(*link, spacing);
  // Stable, so lanes leaving the same node keep the order in which they were added.
  std::stable_sort(lanes_.begin(), lanes_.end(),
                   [](const NavLane& a, const NavLane& b) { return a.from < b.from; });
  laneFlags_.assign(static_cast<size_t>(nodeCount_), 0);
  for (const NavLane& lane : lanes_) laneFlags_[lane.from] = 1;
  parent_.resize(static_cast<size_t>(regions));
  for (int r = 0; r < regions; ++r) parent_[r] = r;
  JoinComponents();
}

void NavGraph::AddLanes(NavMeshLink& link, float spacing) {
  Vec3 start = link.worldStart(), end = link.worldEnd();
  Vec2 along(end.x - start.x, end.z - start.z);
  float length = glm::length(along);
  // The link's direction turned a quarter in the horizontal plane, at unit length. A link with no
  // horizontal extent has no such direction and spreads along X.
  Vec3 across = length > 1e-6f ? Vec3(-along.y, 0.0f, along.x) / length : Vec3(1.0f, 0.0f, 0.0f);
  // A width of 2 with a spacing of 0.5 gives 5 lanes, at offsets -1, -0.5, 0, 0.5 and 1.
  int count = link.width() > 0.0f ? static_cast<int>(std::floor(link.width() / spacing)) + 1 : 1;
  for (int i = 0; i < count; ++i) {
    float offset = count == 1 ? 0.0f : link.width() * (static_cast<float>(i) / (count - 1) - 0.5f);
    NavPoint a = Locate(start + across * offset, NavMeshLink::kEndReach);
    NavPoint b = Locate(end + across * offset, NavMeshLink::kEndReach);
    // A lane needs ground at both ends; the others of a wide link still count, so it may be usable
    // over part of its width.
    if (!a.valid() || !b.valid()) continue;
    AddLane(link, a, b);
    if (link.bidirectional()) AddLane(link, b, a);
  }
}

void NavGraph::AddLane(NavMeshLink& link, const NavPoint& a, const NavPoint& b) {
  NavLane lane{&link, Node(a), Node(b), a.local, b.local, 0.0f};
  if (lane.from == lane.to) return;
  // The first lane between two nodes in a given direction stays, whatever a later one would cost.
  for (const NavLane& l : lanes_)
    if (l.from == lane.from && l.to == lane.to) return;
  // The floor of 0.01 keeps the length above zero where the two ends meet in the world.
  lane.cost = std::max(glm::length(b.world - a.world), 0.01f) * link.costModifier();
  lanes_.push_back(lane);
}

// Finds the root of a region's set, pointing entries at their grandparents on the way so that
// later lookups are shorter.
int NavGraph::Find(int region) {
  while (parent_[region] != region) region = parent_[region] = parent_[parent_[region]];
  return region;
}

void NavGraph::JoinComponents() {
  auto regionOf = [&](int node) {
    const NavGraphSurface& s = surfaces_[SurfaceOf(node)];
    return s.regionBase + s.grid->Region(node - s.base);
  };
  for (const NavLane& lane : lanes_) {
    int a = Find(regionOf(lane.from)), b = Find(regionOf(lane.to));
    // The smaller root wins, so a component carries the number of its lowest region. Direction is
    // ignored: a one-way lane joins both sides, so different components prove a target
    // unreachable, but a shared one does not prove a route.
    if (a != b) parent_[std::max(a, b)] = std::min(a, b);
  }
  component_.resize(parent_.size());
  for (size_t r = 0; r < parent_.size(); ++r) component_[r] = Find(static_cast<int>(r));
}

// Bases rise with the index, so the last surface whose base is not above the node owns it. The
// node must be in range; nothing here checks it.
int NavGraph::SurfaceOf(int node) const {
  int s = static_cast<int>(surfaces_.size()) - 1;
  while (s > 0 && surfaces_[s].base > node) --s;
  return s;
}

int NavGraph::IndexOf(const NavMeshSurface* surface) const {
  for (size_t i = 0; i < surfaces_.size(); ++i)
    if (surfaces_[i].surface == surface) return static_cast<int>(i);
  return -1;
}

Vec3 NavGraph::NodeWorld(int node) const {
  const NavGraphSurface& s = surfaces_[SurfaceOf(node)];
  int cell = node - s.base;
  Vec2 c = s.grid->CellCenter(cell);
  return s.frame.ToWorld(Vec3(c.x, s.grid->Height(cell), c.y));
}

NavPoint NavGraph::PointOf(int surface, const Vec2& local, int cell) const {
  const NavGraphSurface& s = surfaces_[surface];
  NavPoint p;
  p.surface = surface;
  p.cell = cell;
  p.local = Vec3(local.x, s.grid->Height(cell), local.y);
  p.world = s.frame.ToWorld(p.local);
  return p;
}

// Gives a half-open range; first equals last when no lane leaves the node.
void NavGraph::LanesFrom(int node, int& first, int& last) const {
  auto lo = std::lower_bound(lanes_.begin(), lanes_.end(), node,
                             [](const NavLane& l, int n) { return l.from < n; });
  auto hi =
      std::upper_bound(lo, lanes_.end(), node, [](int n, const NavLane& l) { return n < l.from; });
  first = static_cast<int>(lo - lanes_.begin());
  last = static_cast<int>(hi - lanes_.begin());
}

int NavGraph::ComponentOf(int surface, int region) const {
  return region < 0 ? -1 : component_[surfaces_[surface].regionBase + region];
}

int NavGraph::ComponentOf(int node) const {
  int s = SurfaceOf(node);
  return ComponentOf(s, surfaces_[s].grid->Region(node - surfaces_[s].base));
}

NavPoint NavGraph::LocateOn(int surface, const Vec3& world) const {
  const NavGraphSurface& s = surfaces_[surface];
  Vec3 local = s.frame.ToLocal(world);
  Vec2 point;
  int cell = -1;
  // The search is horizontal only; the height comes from the cell found, however far above or
  // below the point that is.
  if (!s.grid->Nearest(Vec2(local.x, local.z), point, cell)) return {};
  return PointOf(surface, point, cell);
}

NavPoint NavGraph::Locate(const Vec3& world, float maxDistance) const {
  NavPoint best;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (size_t i = 0; i < surfaces_.size(); ++i) {
    NavPoint p = LocateOn(static_cast<int>(i), world);
    if (!p.valid()) continue;
    // Measured in 3D, so between stacked surfaces the one closer in height wins.
    float d = glm::length(p.world - world);
    if (d < bestDistance) {
      best = p;
      bestDistance = d;
    }
  }
  return bestDistance <= maxDistance ? best : NavPoint{};
}

// Scans the cells of all surfaces, so its cost grows with the whole network. The result is invalid
// when no cell belongs to the component.
NavPoint NavGraph::NearestInComponent(int component, const Vec3& world) const {
  NavPoint best;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (size_t i = 0; i < surfaces_.size(); ++i) {
    const NavGraphSurface& s = surfaces_[i];
    const NavGrid& grid = *s.grid;
    Vec3 local = s.frame.ToLocal(world);
    for (int cell = 0; cell < grid.cellCount(); ++cell) {
      if (ComponentOf(static_cast<int>(i), grid.Region(cell)) != component) continue;
      // Slightly under half a cell, so the clamped point stays inside this cell and not on an edge
      // shared with a neighbour.
      const float half = grid.cellSize() * 0.499f;
      Vec2 c = grid.CellCenter(cell);
      Vec2 q = glm::clamp(Vec2(local.x, local.z), c - half, c + half);
      // Frames only turn and shift, so distances in local space equal those in the world and can
      // be compared across surfaces.
      Vec3 d = Vec3(q.x, grid.Height(cell), q.y) - local;
      float distance = glm::dot(d, d);
      if (distance < bestDistance) {
        bestDistance = distance;
        best = PointOf(static_cast<int>(i), q, cell);
      }
    }
  }
  return best;
}

// Build serials, a 0 as divider, then one number per lane with its start node in the upper 32 bits
// and its end node in the lower. Frames and costs are left out, so a surface that moves without
// changing lane nodes keeps its signature.
std::vector<uint64_t> NavGraph::Signature() const {
  std::vector<uint64_t> out;
  for (const NavGraphSurface& s : surfaces_) out.push_back(s.surface->buildSerial());
  out.push_back(0);
  for (const NavLane& lane : lanes_)
    out.push_back((static_cast<uint64_t>(lane.from) << 32) | static_cast<uint32_t>(lane.to));
  return out;
}

}  // namespace engine

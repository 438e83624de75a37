// Building a NavGrid: lay the cells over the ground, mark the floor, carve
// the agent's radius off edges and obstacles, then label the regions and the
// nearest walkable cell of every cell.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/nav/NavGrid.h"

namespace engine {
namespace {

// Lower than any real height, so the first box over a cell wins the std::max in MarkGround
// whatever its top is.
constexpr float kNoFloor = -std::numeric_limits<float>::infinity();

// Layout and MarkGround filter with this same test, so a box that did not count towards the grid's
// extent is not marked in it either.
bool Usable(const Bounds& b) {
  return !b.empty() && IsFinite(b.min) && IsFinite(b.max) && b.max.x > b.min.x && b.max.z > b.min.z;
}

// Offsets (dx, dz) of the cells whose centres lie closer than `radius` to the
// square of the cell at (0, 0).
std::vector<Vec2> ReachOffsets(float radius, float cell) {
  std::vector<Vec2> out;
  // The loops must reach past the radius: radius 0.5 and cell 0.25 give 3, and a centre 3 cells
  // off is already 2.5 * 0.25 = 0.625 away.
  int reach = static_cast<int>(std::ceil(radius / cell)) + 1;
  for (int dz = -reach; dz <= reach; ++dz)
    for (int dx = -reach; dx <= reach; ++dx) {
      float gx = std::max(std::abs(dx) - 0.5f, 0.0f), gz = std::max(std::abs(dz) - 0.5f, 0.0f);
      // The strict comparison leaves the list empty for a radius of 0, which lets Erode return at
      // once.
      if (cell * std::sqrt(gx * gx + gz * gz) < radius) out.emplace_back(dx, dz);
    }
  return out;
}

}  // namespace

void NavGrid::Clear() {
  origin_ = Vec2(0.0f);
  width_ = depth_ = walkableCount_ = regionCount_ = 0;
  ground_.clear();
  walkable_.clear();
  height_.clear();
  region_.clear();
  nearest_.clear();
}

bool NavGrid::Build(const std::vector<Bounds>& ground, const std::vector<NavObstacle>& obstacles,
                    const NavBuildSettings& settings) {
  // Emptying first means a failed build does not leave the previous grid behind, and the count
  // below starts from 0.
  Clear();
  settings_ = settings.Sanitised();
  if (!Layout(ground)) {
    Clear();
    return false;
  }
  MarkGround(ground);
  // Blocked cells are kept apart from ground_, so Erode finds the edges of the ground itself, not
  // of what was already taken away.
  std::vector<uint8_t> blocked(ground_.size(), 0);
  Erode(blocked);
  Carve(obstacles, blocked);
  walkable_.assign(ground_.size(), 0);
  for (size_t i = 0; i < ground_.size(); ++i) {
    walkable_[i] = ground_[i] && !blocked[i];
    walkableCount_ += walkable_[i];
  }
  // Ground that the radius and the obstacles use up completely counts as a failed build.
  if (walkableCount_ == 0) {
    Clear();
    return false;
  }
  // Both passes read walkable_, so they have to follow the loop above.
  LabelRegions();
  BuildNearest();
  return true;
}

bool NavGrid::Layout(const std::vector<Bounds>& ground) {
  // An inverted box: the first usable bounds replace both corners, and with none the test after
  // the loop fails.
  Vec2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  for (const Bounds& b : ground)
    if (Usable(b)) {
      lo = glm::min(lo, Vec2(b.min.x, b.min.z));
      hi = glm::max(hi, Vec2(b.max.x, b.max.z));
    }
  if (!(lo.x < hi.x && lo.y < hi.y)) return false;
  float cell = settings_.cellSize;
  // The spare cells put a rim without floor inside the grid; Erode starts from such cells and
  // would otherwise miss the outer edge. Radius 0.5 and cell 0.25 give 2 + 2 = 4 on each side.
  int margin = static_cast<int>(std::ceil(settings_.agentRadius / cell)) + 2;
  // Counted in double so that a huge extent is refused below before anything is cast to int.
  double w = std::ceil((hi.x - lo.x) / cell) + 2.0 * margin;
  double d = std::ceil((hi.y - lo.y) / cell) + 2.0 * margin;
  if (w * d > static_cast<double>(kMaxCells)) {
    Log::Error("NavGrid: ", hi.x - lo.x, " x ", hi.y - lo.y, " of ground needs ", w * d,
               " cells of ", cell, "; the most is ", kMaxCells);
    return false;
  }
  origin_ = lo - Vec2(static_cast<float>(margin) * cell);
  width_ = static_cast<int>(w);
  depth_ = static_cast<int>(d);
  return true;
}

void NavGrid::MarkGround(const std::vector<Bounds>& ground) {
  ground_.assign(static_cast<size_t>(cellCount()), 0);
  height_.assign(static_cast<size_t>(cellCount()), kNoFloor);
  float cell = settings_.cellSize;
  // First cell whose centre, at (i + 0.5) * cell from the origin, is not before v: 1.0 in with
  // cells of 0.25 gives ceil(3.5) = 4.
  auto first = [&](float v, float o, int n) {
    return std::clamp(static_cast<int>(std::ceil((v - o) / cell - 0.5f)), 0, n);
  };
  // Last cell whose centre is not past v: 2.0 in gives floor(7.5) = 7. A box that covers no centre
  // gets last < first, and the loops below mark nothing.
  auto last = [&](float v, float o, int n) {
    return std::clamp(static_cast<int>(std::floor((v - o) / cell - 0.5f)), -1, n - 1);
  };
  for (const Bounds& b : ground) {
    if (!Usable(b)) continue;
    int x0 = first(b.min.x, origin_.x, width_), x1 = last(b.max.x, origin_.x, width_);
    int z0 = first(b.min.z, origin_.y, depth_), z1 = last(b.max.z, origin_.y, depth_);
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) {
        int c = z * width_ + x;
        ground_[c] = 1;
        // One floor per cell: where boxes overlap, the highest top wins.
        height_[c] = std::max(height_[c], b.max.y);
      }
  }
}

// Ground cells too close to the edge of the ground are blocked; the edge is
// where a cell without floor touches one with floor.
void NavGrid::Erode(std::vector<uint8_t>& blocked) const {
  std::vector<Vec2> offsets = ReachOffsets(settings_.agentRadius, settings_.cellSize);
  if (offsets.empty()) return;
  for (int z = 0; z < depth_; ++z)
    for (int x = 0; x < width_; ++x) {
      // Only cells without floor that touch floor stamp the offsets; the rest of the outside is
      // passed over.
      if (ground_[z * width_ + x]) continue;
      bool edge = false;
      for (int dz = -1; dz <= 1 && !edge; ++dz)
        for (int dx = -1; dx <= 1 && !edge; ++dx) {
          int n = CellAt(x + dx, z + dz);
          edge = n >= 0 && ground_[n];
        }
      if (!edge) continue;
      for (const Vec2& o : offsets) {
        int n = CellAt(x + static_cast<int>(o.x), z + static_cast<int>(o.y));
        if (n >= 0) blocked[n] = 1;
      }
    }
}

void NavGrid::Carve(const std::vector<NavObstacle>& obstacles,
                    std::vector<uint8_t>& blocked) const {
  const float radius = settings_.agentRadius, cell = settings_.cellSize;
  // With a radius of 0, a distance of 0 would fail the strict test below; the tiny minimum still
  // blocks such a cell.
  const float reach = std::max(radius, 1e-6f);
  for (const NavObstacle& o : obstacles) {
    Vec2 lo, hi;
    o.Extent(lo, hi);
    // One infinite or NaN term spoils the whole sum, so a single test covers all six values before
    // the casts to int.
    if (!std::isfinite(lo.x + lo.y + hi.x + hi.y + o.bottom + o.top)) continue;
    int x0 = std::max(0, static_cast<int>(std::floor((lo.x - radius - origin_.x) / cell)));
    int x1 = std::min(width_ - 1, static_cast<int>(std::floor((hi.x + radius - origin_.x) / cell)));
    int z0 = std::max(0, static_cast<int>(std::floor((lo.y - radius - origin_.y) / cell)));
    int z1 = std::min(depth_ - 1, static_cast<int>(std::floor((hi.y + radius - origin_.y) / cell)));
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) {
        int c = z * width_ + x;
        if (!ground_[c] || blocked[c]) continue;
        float floor = height_[c];
        // Low enough to step onto, or high enough to walk under. With floor 0, maxStep 0.4 and
        // agentHeight 2, a top of 0.3 or a bottom of 2.2 is ignored, while a box from 0 to 1
        // blocks.
        if (o.top <= floor + settings_.maxStep || o.bottom >= floor + settings_.agentHeight)
          continue;
        if (o.Distance(CellCenter(c)) < reach) blocked[c] = 1;
      }
  }
}

void NavGrid::LabelRegions() {
  region_.assign(static_cast<size_t>(cellCount()), -1);
  regionCount_ = 0;
  std::vector<int> stack;
  for (int c = 0; c < cellCount(); ++c)
    if (walkable_[c] && region_[c] < 0) FillRegion(c, regionCount_++, stack);
}

void NavGrid::FillRegion(int seed, int region, std::vector<int>& stack) {
  stack.assign(1, seed);
  // Cells are labelled when pushed, not when popped, so each enters the stack once at most.
  region_[seed] = region;
  while (!stack.empty()) {
    int c = stack.back();
    stack.pop_back();
    int x = CellX(c), z = CellZ(c);
    for (int dz = -1; dz <= 1; ++dz)
      for (int dx = -1; dx <= 1; ++dx) {
        int n = CellAt(x + dx, z + dz);
        if (n < 0 || region_[n] >= 0 || !CanStep(c, n)) continue;
        region_[n] = region;
        stack.push_back(n);
      }
  }
}

// Two sweeps hand each cell the nearest walkable cell of its neighbours'
// picks; distances are whole cells, so the result is the same everywhere.
void NavGrid::BuildNearest() {
  nearest_.assign(static_cast<size_t>(cellCount()), -1);
  for (int c = 0; c < cellCount(); ++c)
    if (walkable_[c]) nearest_[c] = c;
  // Distance is measured from the pick to this cell, not to the neighbour offering it. On a tie
  // the earlier pick stays, and a walkable cell keeps itself, since its distance is 0.
  auto offer = [&](int c, int x, int z, int nx, int nz) {
    int n = CellAt(nx, nz);
    if (n < 0 || nearest_[n] < 0) return;
    int s = nearest_[n];
    int64_t sx = CellX(s) - x, sz = CellZ(s) - z;
    int64_t d = sx * sx + sz * sz;
    int cur = nearest_[c];
    if (cur >= 0) {
      int64_t cx = CellX(cur) - x, cz = CellZ(cur) - z;
      if (cx * cx + cz * cz <= d) return;
    }
    nearest_[c] = s;
  };
  // Going up in z, each row takes picks from its left and from the finished row before it; the run
  // back then brings in those from the right.
  for (int z = 0; z < depth_; ++z) {
    for (int x = 0; x < width_; ++x) {
      int c = z * width_ + x;
      offer(c, x, z, x - 1, z);
      offer(c, x, z, x - 1, z - 1);
      offer(c, x, z, x, z - 1);
      offer(c, x, z, x + 1, z - 1);
    }
    for (int x = width_ - 1; x >= 0; --x) offer(z * width_ + x, x, z, x + 1, z);
  }
  // The mirrored sweep carries picks towards lower z. Build has made sure of one walkable cell, so
  // no cell is left at -1 afterwards.
  for (int z = depth_ - 1; z >= 0; --z) {
    for (int x = width_ - 1; x >= 0; --x) {
      int c = z * width_ + x;
      offer(c, x, z, x + 1, z);
      offer(c, x, z, x + 1, z + 1);
      offer(c, x, z, x, z + 1);
      offer(c, x, z, x - 1, z + 1);
    }
    for (int x = 0; x < width_; ++x) offer(z * width_ + x, x, z, x - 1, z);
  }
}

}  // namespace engine

// Queries on a built NavGrid: cells, nearest points, rays and sliding moves.
#include "engine/nav/NavGrid.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace engine {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

int Sign(float v) { return v > 0.0f ? 1 : (v < 0.0f ? -1 : 0); }

}  // namespace

int NavGrid::CellAt(int x, int z) const {
  if (x < 0 || z < 0 || x >= width_ || z >= depth_) return -1;
  return z * width_ + x;
}

int NavGrid::CellAt(const Vec2& p) const {
  // With the origin at 0 and cells of 0.25, x = 0.6 gives 2.4, hence column 2. The range test must
  // precede the cast, which would truncate -0.5 to column 0.
  float fx = (p.x - origin_.x) / settings_.cellSize;
  float fz = (p.y - origin_.y) / settings_.cellSize;
  // Written so that NaN lands outside too.
  if (!(fx >= 0.0f && fz >= 0.0f && fx < static_cast<float>(width_) &&
        fz < static_cast<float>(depth_)))
    return -1;
  return CellAt(static_cast<int>(fx), static_cast<int>(fz));
}

Vec2 NavGrid::CellCenter(int cell) const {
  return origin_ + (Vec2(static_cast<float>(CellX(cell)), static_cast<float>(CellZ(cell))) + 0.5f) *
                       settings_.cellSize;
}

bool NavGrid::CanStep(int from, int to) const {
  if (!Walkable(from) || !Walkable(to)) return false;
  int x = CellX(from), z = CellZ(from);
  int dx = CellX(to) - x, dz = CellZ(to) - z;
  if (std::abs(dx) > 1 || std::abs(dz) > 1 || (dx == 0 && dz == 0)) return false;
  const float step = settings_.maxStep;
  if (std::fabs(height_[to] - height_[from]) > step) return false;
  if (dx == 0 || dz == 0) return true;
  // A diagonal from (2, 2) to (3, 3) also needs (3, 2) and (2, 3) walkable and within a step of
  // the starting floor.
  int a = CellAt(x + dx, z), b = CellAt(x, z + dz);
  return Walkable(a) && Walkable(b) && std::fabs(height_[a] - height_[from]) <= step &&
         std::fabs(height_[b] - height_[from]) <= step;
}

// False for a step off the grid, where CellAt gives -1, and for no step at all.
bool NavGrid::Passable(int from, int dx, int dz) const {
  return CanStep(from, CellAt(CellX(from) + dx, CellZ(from) + dz));
}

bool NavGrid::Nearest(const Vec2& p, Vec2& point, int& cell) const {
  if (empty() || !std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  int here = CellAt(p);
  if (Walkable(here)) {
    point = p;
    cell = here;
    return true;
  }
  const float half = settings_.cellSize * 0.5f;
  Vec2 size = Vec2(static_cast<float>(width_), static_cast<float>(depth_)) * settings_.cellSize;
  // Pulls an outside point to the centre of a border cell, so the lookup below has a valid index.
  Vec2 inside = glm::clamp(p, origin_ + half, origin_ + size - half);
  int seed = nearest_[CellAt(inside)];
  if (seed < 0) return false;
  cell = RefineNearest(p, seed, point);
  return cell >= 0;
}

// The seed is nearest by cell centres; the exact nearest point may lie in a
// cell beside it.
int NavGrid::RefineNearest(const Vec2& p, int seed, Vec2& point) const {
  // The inset keeps the result off cell borders, where rounding could assign it to a blocked
  // neighbour.
  const float cell = settings_.cellSize, inset = cell * 1e-3f;
  int best = -1;
  float bestDistance = kInfinity;
  for (int dz = -2; dz <= 2; ++dz)
    for (int dx = -2; dx <= 2; ++dx) {
      int n = CellAt(CellX(seed) + dx, CellZ(seed) + dz);
      if (!Walkable(n)) continue;
      Vec2 lo = CellCenter(n) - (cell * 0.5f - inset);
      Vec2 q = glm::clamp(p, lo, lo + (cell - 2.0f * inset));
      Vec2 d = q - p;
      float distance = glm::dot(d, d);
      if (distance < bestDistance) {
        best = n;
        bestDistance = distance;
        point = q;
      }
    }
  return best;
}

NavGridHit NavGrid::Raycast(const Vec2& from, const Vec2& to) const {
  NavGridHit h;
  h.point = to;
  int cell = CellAt(from);
  // A start off the area is a hit at fraction 0 with a zero normal.
  if (!Walkable(cell)) {
    h.hit = true;
    h.fraction = 0.0f;
    h.point = from;
    return h;
  }
  const Vec2 d = to - from;
  const float size = settings_.cellSize;
  const int sx = Sign(d.x), sz = Sign(d.y);
  // The fraction of the ray at which it meets the next grid line on one axis: the cell's far side
  // when going up, its near side when going down. From 0.1 with a delta of 1 and cells of 0.25,
  // the first line is met at 0.15. An axis without motion gives infinity and is not crossed.
  auto boundary = [&](int index, int s, float o, float start, float delta) {
    return s == 0 ? kInfinity : (o + static_cast<float>(index + (s > 0)) * size - start) / delta;
  };
  float tx = boundary(CellX(cell), sx, origin_.x, from.x, d.x);
  float tz = boundary(CellZ(cell), sz, origin_.y, from.y, d.y);
  const float stepX = sx == 0 ? kInfinity : size / std::fabs(d.x);
  const float stepZ = sz == 0 ? kInfinity : size / std::fabs(d.y);
  // A straight ray crosses at most about width + depth lines; the bound ends the loop whatever
  // rounding does.
  for (int guard = 2 * (width_ + depth_) + 4; guard > 0; --guard) {
    float t = std::min(tx, tz);
    if (t > 1.0f) return h;
    // Crossings this close count as passing through a corner and become one diagonal step, so
    // CanStep's rule about both side cells applies.
    const float tie = 1e-6f * std::max(1.0f, t);
    int mx = tx <= tz + tie ? sx : 0, mz = tz <= tx + tie ? sz : 0;
    if (!Passable(cell, mx, mz)) {
      h.hit = true;
      h.fraction = std::max(t, 0.0f);
      h.point = from + d * h.fraction;
      // For a blocked diagonal, the edge across X is blamed if the step in X alone is blocked too,
      // otherwise the edge across Z.
      bool acrossX = mx != 0 && (mz == 0 || !Passable(cell, mx, 0));
      h.normal =
          acrossX ? Vec2(static_cast<float>(-mx), 0.0f) : Vec2(0.0f, static_cast<float>(-mz));
      return h;
    }
    cell = CellAt(CellX(cell) + mx, CellZ(cell) + mz);
    if (mx != 0) tx += stepX;
    if (mz != 0) tz += stepZ;
  }
  return h;
}

// Casts towards the target, stops at the blocking edge and goes on with what is left of the move
// along it, at most four times. Motion still left after that is dropped.
Vec2 NavGrid::MoveAlong(const Vec2& from, const Vec2& to) const {
  if (!OnArea(from)) return from;
  const float eps = settings_.cellSize * 1e-3f;
  Vec2 pos = from, target = to;
  for (int slide = 0; slide < 4; ++slide) {
    NavGridHit h = Raycast(pos, target);
    if (!h.hit) return target;
    // Just short of the edge, back along the way: inside a cell the ray crossed.
    float length = glm::length(target - pos);
    // The length is not zero here, since a ray without motion crosses no line and reports no hit.
    Vec2 stop = pos + (target - pos) * std::max(0.0f, h.fraction - eps / length);
    // Keeps pos on the area, which the next Raycast needs.
    if (!OnArea(stop)) stop = pos;
    Vec2 rest = target - h.point;
    // Only the part along the edge remains: a rest of (1, 0.5) against a normal of (-1, 0) becomes
    // (0, 0.5).
    rest -= h.normal * glm::dot(rest, h.normal);
    pos = stop;
    target = stop + rest;
    // A head-on hit leaves nothing to slide, so the move ends here.
    if (glm::dot(rest, rest) < eps * eps) break;
  }
  return pos;
}

}  // namespace engine

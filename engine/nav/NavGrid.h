// The walkable area of one surface: square cells in the surface's frame
// (x and z across, y the floor's height). A cell is walkable when its centre
// stands on the ground at least the agent's radius away from every edge and
// obstacle; the walkable area is the union of those cells, so a position is
// on it exactly when its cell is walkable. Neighbouring cells join when their
// floors differ by at most the step height; diagonal moves need both sides
// open, so no path squeezes between two corners.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavBuildSettings.h"
#include "engine/nav/NavObstacle.h"
#include "engine/physics/Bounds.h"

namespace engine {

struct NavGridHit {
  bool hit = false;
  float fraction = 1.0f;  // of the way from the start to the end
  Vec2 point{0.0f};       // the blocking edge, or the end
  Vec2 normal{0.0f};      // away from the blocked cell; zero without a hit
};

class NavGrid {
 public:
  static constexpr int64_t kMaxCells = 4'000'000;

  // Ground boxes give their x/z extent and their top (max.y) as the floor; the
  // higher floor wins where boxes overlap. False (and an empty grid) when
  // nothing is walkable or the area would need too many cells.
  bool Build(const std::vector<Bounds>& ground, const std::vector<NavObstacle>& obstacles,
             const NavBuildSettings& settings);
  void Clear();

  bool empty() const { return walkableCount_ == 0; }
  const NavBuildSettings& settings() const { return settings_; }
  float cellSize() const { return settings_.cellSize; }
  int width() const { return width_; }
  int depth() const { return depth_; }
  int cellCount() const { return width_ * depth_; }
  int walkableCount() const { return walkableCount_; }
  int regionCount() const { return regionCount_; }
  Vec2 origin() const { return origin_; }

  // -1 outside the grid.
  int CellAt(const Vec2& p) const;
  int CellAt(int x, int z) const;
  int CellX(int cell) const { return cell % width_; }
  int CellZ(int cell) const { return cell / width_; }
  Vec2 CellCenter(int cell) const;
  bool Walkable(int cell) const { return cell >= 0 && cell < cellCount() && walkable_[cell]; }
  bool OnArea(const Vec2& p) const { return Walkable(CellAt(p)); }
  float Height(int cell) const { return height_[cell]; }
  // Connected walkable cells share a region; -1 for cells off the area.
  int Region(int cell) const { return cell >= 0 && cell < cellCount() ? region_[cell] : -1; }
  // Whether an agent can step from `from` to its neighbour `to` (8 directions).
  bool CanStep(int from, int to) const;

  // The point of the walkable area nearest to p, and its cell.
  bool Nearest(const Vec2& p, Vec2& point, int& cell) const;
  // Walks the straight line from `from` (which must be on the area) to `to`.
  NavGridHit Raycast(const Vec2& from, const Vec2& to) const;
  // Where a move from `from` towards `to` ends when it slides along edges
  // instead of leaving the area; `from` itself when it is off the area.
  Vec2 MoveAlong(const Vec2& from, const Vec2& to) const;

 private:
  bool Layout(const std::vector<Bounds>& ground);
  void MarkGround(const std::vector<Bounds>& ground);
  void Erode(std::vector<uint8_t>& blocked) const;
  void Carve(const std::vector<NavObstacle>& obstacles, std::vector<uint8_t>& blocked) const;
  void LabelRegions();
  void FillRegion(int seed, int region, std::vector<int>& stack);
  void BuildNearest();
  bool Passable(int from, int dx, int dz) const;
  int RefineNearest(const Vec2& p, int seed, Vec2& point) const;

  NavBuildSettings settings_;
  Vec2 origin_{0.0f};
  int width_ = 0, depth_ = 0;
  int walkableCount_ = 0, regionCount_ = 0;
  std::vector<uint8_t> ground_;    // a floor under the centre
  std::vector<uint8_t> walkable_;  // and clear of edges and obstacles
  std::vector<float> height_;
  std::vector<int> region_;
  std::vector<int> nearest_;  // a walkable cell nearest to each cell's centre
};

}  // namespace engine

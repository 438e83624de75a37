// A uniform grid over a particle system's local space, holding piece indices
// by cell. Only occupied cells are stored (hashed), so the grid costs what
// the pieces cost, and a query visits just the cells its box covers,
// whatever the size of the field.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/physics/Bounds.h"

namespace engine {

class ParticleGrid {
 public:
  explicit ParticleGrid(float cellSize = 1.0f) { Reset(cellSize); }

  float cellSize() const { return cellSize_; }
  // Empties the grid and changes its cell size (positive).
  void Reset(float cellSize);
  void Clear() { Reset(cellSize_); }

  void Insert(uint32_t index, const Vec3& position);
  // `position` must be the one the index was inserted with.
  void Remove(uint32_t index, const Vec3& position);
  // Appends the indices in every cell the box touches: all pieces inside it,
  // and possibly some just outside.
  void Collect(const Bounds& box, std::vector<uint32_t>& out) const;
  size_t cellCount() const { return cells_.size(); }

 private:
  struct Coord {
    int x, y, z;
  };
  Coord CellOf(const Vec3& p) const;
  static uint64_t Key(const Coord& c);
  void CollectRange(const Coord& lo, const Coord& hi, std::vector<uint32_t>& out) const;
  void CollectScan(const Coord& lo, const Coord& hi, std::vector<uint32_t>& out) const;

  float cellSize_ = 1.0f;
  float inverse_ = 1.0f;
  std::unordered_map<uint64_t, std::vector<uint32_t>> cells_;
  Coord min_{0, 0, 0}, max_{-1, -1, -1};  // occupied cell range (never shrinks until cleared)
};

}  // namespace engine

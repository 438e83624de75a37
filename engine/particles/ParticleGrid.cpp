/*
 * Hashes piece indices by the integer cell their position falls in and answers box queries from
 * those cells. Insert, Remove and Collect all go through CellOf, so a position leads to the same
 * cell only while the cell size stands; Reset changes that size and therefore drops the contents.
 * Collect trims its box to the range of cells filled since the last Reset, then either looks up
 * each cell in the range or walks the occupied ones, whichever are fewer.
 */
#include "engine/particles/ParticleGrid.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr int kCoordLimit = (1 << 20) - 1;  // 21 bits per axis in a key

int ToCell(float v) {
  float c = std::floor(v);
  // Written as a negated test so that NaN lands here too instead of reaching the cast, which is
  // undefined for NaN and for values outside int.
  if (!(c > -kCoordLimit)) return -kCoordLimit;
  if (!(c < kCoordLimit)) return kCoordLimit;
  return static_cast<int>(c);
}

}  // namespace

void ParticleGrid::Reset(float cellSize) {
  cellSize_ = std::isfinite(cellSize) && cellSize > 0.0f ? cellSize : 1.0f;
  inverse_ = 1.0f / cellSize_;
  cells_.clear();
  min_ = {0, 0, 0};
  max_ = {-1, -1, -1};
}

ParticleGrid::Coord ParticleGrid::CellOf(const Vec3& p) const {
  return {ToCell(p.x * inverse_), ToCell(p.y * inverse_), ToCell(p.z * inverse_)};
}

uint64_t ParticleGrid::Key(const Coord& c) {
  // Shifts -1048575..1048575 to 0..2097150, which fits 21 bits without a sign; cell 0 becomes
  // 1048575. CollectScan undoes this, so the two must change together.
  auto part = [](int v) { return static_cast<uint64_t>(v + kCoordLimit) & 0x1FFFFFu; };
  return (part(c.x) << 42) | (part(c.y) << 21) | part(c.z);
}

void ParticleGrid::Insert(uint32_t index, const Vec3& position) {
  Coord c = CellOf(position);
  cells_[Key(c)].push_back(index);
  if (max_.x < min_.x) {
    min_ = max_ = c;
    return;
  }
  min_ = {std::min(min_.x, c.x), std::min(min_.y, c.y), std::min(min_.z, c.z)};
  max_ = {std::max(max_.x, c.x), std::max(max_.y, c.y), std::max(max_.z, c.z)};
}

void ParticleGrid::Remove(uint32_t index, const Vec3& position) {
  auto it = cells_.find(Key(CellOf(position)));
  if (it == cells_.end()) return;
  auto& list = it->second;
  // The last entry overwrites the found one, so removal shifts nothing but changes the order
  // within the cell.
  auto at = std::find(list.begin(), list.end(), index);
  if (at == list.end()) return;
  *at = list.back();
  list.pop_back();
  if (list.empty()) cells_.erase(it);
}

void ParticleGrid::Collect(const Bounds& box, std::vector<uint32_t>& out) const {
  if (box.empty() || cells_.empty()) return;
  Coord lo = CellOf(box.min), hi = CellOf(box.max);
  lo = {std::max(lo.x, min_.x), std::max(lo.y, min_.y), std::max(lo.z, min_.z)};
  hi = {std::min(hi.x, max_.x), std::min(hi.y, max_.y), std::min(hi.z, max_.z)};
  if (lo.x > hi.x || lo.y > hi.y || lo.z > hi.z) return;
  // Counted in double because three spans of up to 2097151 cells overflow an int when multiplied.
  double span = double(hi.x - lo.x + 1) * double(hi.y - lo.y + 1) * double(hi.z - lo.z + 1);
  // A box wider than the field: walking the occupied cells is cheaper than the range.
  if (span > static_cast<double>(cells_.size()))
    CollectScan(lo, hi, out);
  else
    CollectRange(lo, hi, out);
}

void ParticleGrid::CollectRange(const Coord& lo, const Coord& hi,
                                std::vector<uint32_t>& out) const {
  for (int x = lo.x; x <= hi.x; ++x)
    for (int y = lo.y; y <= hi.y; ++y)
      for (int z = lo.z; z <= hi.z; ++z) {
        auto it = cells_.find(Key({x, y, z}));
        if (it != cells_.end()) out.insert(out.end(), it->second.begin(), it->second.end());
      }
}

void ParticleGrid::CollectScan(const Coord& lo, const Coord& hi, std::vector<uint32_t>& out) const {
  auto unpack = [](uint64_t key, int shift) {
    return static_cast<int>((key >> shift) & 0x1FFFFFu) - kCoordLimit;
  };
  for (const auto& [key, list] : cells_) {
    int x = unpack(key, 42), y = unpack(key, 21), z = unpack(key, 0);
    if (x >= lo.x && x <= hi.x && y >= lo.y && y <= hi.y && z >= lo.z && z <= hi.z)
      out.insert(out.end(), list.begin(), list.end());
  }
}

}  // namespace engine

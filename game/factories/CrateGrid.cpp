// The crate grid arithmetic.
#include "game/factories/CrateGrid.h"

#include <algorithm>

namespace game {

engine::Vec3 CrateGrid::PositionOf(int index) const {
  // A grid without columns or lines would divide by zero; it is one crate wide.
  const int cols = std::max(col, 1);
  const int rows = std::max(row, 1);
  const int column = index % cols;
  const int line = index / cols;
  const int layer = index / (cols * rows);
  return {crateOffsets.x * static_cast<float>(column), crateOffsets.y * static_cast<float>(layer),
          crateOffsets.z * static_cast<float>(rows * layer - line)};
}

}  // namespace game

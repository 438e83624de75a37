// Where a factory's stored crates stand: rows of `col` crates, `row` lines
// to a layer, layers stacked upward, offsets from the first crate's spot.
#pragma once

#include "engine/core/Math.h"

namespace game {

struct CrateGrid {
  engine::Vec3 crateOffsets{0.5f, 0.4f, 0.5f};
  int row = 2;
  int col = 5;

  // Offset of crate `index` from the start position.
  engine::Vec3 PositionOf(int index) const;
};

}  // namespace game

// How the cart stacks its load on a level: the step between stacked items
// and the size of one layer.
#pragma once

#include "engine/core/Math.h"

namespace game {

struct HarvesterPositionData {
  engine::Vec3 deltaPos{0.5f, 0.4f, 0.6f};
  int rowCount = 3;
  int colCount = 3;
};

}  // namespace game

// A fuel variant: seconds of fuel per level, indexed by the level number
// without bonus levels (0 = first level).
#pragma once

#include <vector>

namespace game {

struct FuelProgression {
  std::vector<float> fuelInLevels;
};

}  // namespace game

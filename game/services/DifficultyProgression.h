// A difficulty variant: one difficulty factor per crop, in the order the
// harvester reads them.
#pragma once

#include <vector>

namespace game {

struct DifficultyProgression {
  std::vector<float> difficultyProgressionCropWise;
};

}  // namespace game

// A harvester upgrade cost variant: the coin cost of each upgrade step.
#pragma once

#include <vector>

namespace game {

struct HarvesterUpgradeCostData {
  std::vector<int> bucketUpgradeCosts;
};

}  // namespace game

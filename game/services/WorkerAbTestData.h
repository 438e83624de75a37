// A worker price variant: the unlock price of each worker and their upgrade
// levels.
#pragma once

#include <vector>

#include "game/model/WorkerList.h"

namespace game {

struct WorkerAbTestData {
  std::vector<int> workerUnlockPrice;
  std::vector<WorkerList> workerUpgrades;
};

}  // namespace game

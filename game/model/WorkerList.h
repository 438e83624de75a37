// The upgrade levels of one worker.
#pragma once

#include <vector>

#include "game/model/WorkerUpgrade.h"

namespace game {

struct WorkerList {
  std::vector<WorkerUpgrade> upgradeList;
};

}  // namespace game

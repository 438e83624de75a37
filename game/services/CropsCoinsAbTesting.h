// A crop economy variant: the coin reward of each crop type.
#pragma once

#include <vector>

#include "game/model/CropsEconomy.h"

namespace game {

struct CropsCoinsAbTesting {
  std::vector<CropsEconomy> cropsEconomies;
};

}  // namespace game

// A placement variant: where each factory unlocks and when the shop does
// (levels counted without bonus levels).
#pragma once

#include <vector>

#include "game/services/FactoryAbPlacementSetting.h"

namespace game {

struct PlacementEntitiesSetting {
  std::vector<FactoryAbPlacementSetting> factoryAbPlacementSettings;
  int shopUnlocksAt = 0;
};

}  // namespace game

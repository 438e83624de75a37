// A factory gem price variant: the unlock price and the gems each level
// requires (only `requiredGems` of each level is meant to be read).
#pragma once

#include <vector>

#include "game/model/FactoryUpgrade.h"

namespace game {

struct FactoryAbGemSetting {
  int gemToUnlockPrice = 0;
  std::vector<FactoryUpgrade> factoryUpgradesGemData;
};

}  // namespace game

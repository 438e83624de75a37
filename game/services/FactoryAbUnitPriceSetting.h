// A factory unit price variant: the base price and the per-level increments
// (only `pricePerUnitIncrement` of each level is meant to be read).
#pragma once

#include <vector>

#include "game/model/FactoryUpgrade.h"

namespace game {

struct FactoryAbUnitPriceSetting {
  int baseUnitPrice = 0;
  std::vector<FactoryUpgrade> factoryUpgradesData;
};

}  // namespace game

// The level at which one factory type unlocks, in a placement variant.
#pragma once

#include "game/model/GameEnums.h"

namespace game {

struct FactoryAbPlacementSetting {
  GameEnums::FactoryType factoryType = GameEnums::FactoryType::TomatoKetchup;
  int factoryPlacement = 0;
};

}  // namespace game

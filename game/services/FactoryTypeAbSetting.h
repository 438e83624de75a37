// The unit price variants of one factory type.
#pragma once

#include <vector>

#include "game/model/GameEnums.h"
#include "game/services/FactoryAbUnitPriceSetting.h"

namespace game {

struct FactoryTypeAbSetting {
  GameEnums::FactoryType factoryType = GameEnums::FactoryType::TomatoKetchup;
  std::vector<FactoryAbUnitPriceSetting> FactoryAbSettings;
};

}  // namespace game

// The gem price variants of one factory type.
#pragma once

#include <vector>

#include "game/model/GameEnums.h"
#include "game/services/FactoryAbGemSetting.h"

namespace game {

struct FactoryType2AbSetting {
  GameEnums::FactoryType factoryType = GameEnums::FactoryType::TomatoKetchup;
  std::vector<FactoryAbGemSetting> FactoryAbGemSettings;
};

}  // namespace game

// The coins paid for one unit of a crop.
#pragma once

#include "game/model/GameEnums.h"

namespace game {

struct CropsEconomy {
  GameEnums::CropType cropType = GameEnums::CropType::Carrots;
  int rewardAmount = 0;
};

}  // namespace game

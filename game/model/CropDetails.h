// One crop of a level as the price calibration sees it: its type, how much
// of the level's reward it takes beyond its share, and how many sellable
// items of it the field yields.
#pragma once

#include "game/model/GameEnums.h"

namespace game {

struct CropDetails {
  static constexpr int kFixedPrice = -1;  // priceFactor that keeps the crop's own price

  GameEnums::CropType cropType = GameEnums::CropType::None;
  int priceFactor = 0;  // percent of the whole level reward added to the crop's share
  int count = 0;
};

}  // namespace game

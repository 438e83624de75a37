// The upgrade cost variants of one upgrade line.
#pragma once

#include <vector>

#include "game/model/GameEnums.h"
#include "game/services/HarvesterUpgradeCostData.h"

namespace game {

struct HarvesterUpgradeCost {
  GameEnums::UpgradeType type = GameEnums::UpgradeType::RotationSpeed;
  std::vector<HarvesterUpgradeCostData> harvesterUpgradeCosts;
};

}  // namespace game

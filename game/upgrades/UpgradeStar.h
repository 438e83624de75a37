// The harvester's blade sets, one per level (shown on the reel).
#pragma once

#include <vector>

#include "engine/scene/Object.h"
#include "game/upgrades/UpgradeLevelSwap.h"

namespace game {

class UpgradeStar : public UpgradeLevelSwap {
 public:
  UpgradeStar() : UpgradeLevelSwap(GameEnums::UpgradeType::NumberOfBlades) {}

  std::vector<engine::Handle<engine::GameObject>> starUpgrades;  // levels 0 to 10
  engine::Handle<engine::GameObject> currentStarActive;

 protected:
  std::vector<engine::Handle<engine::GameObject>>& LevelObjects() override { return starUpgrades; }
  engine::Handle<engine::GameObject>& Current() override { return currentStarActive; }
};

}  // namespace game

// The harvester's wheel sets, one per level.
#pragma once

#include <vector>

#include "engine/scene/Object.h"
#include "game/upgrades/UpgradeLevelSwap.h"

namespace game {

// Binds the level swap to the TruckSpeed line. UpgradeLevelSwap does the work and reaches the
// wheel list through the two overrides, which return references so that it can update
// currentWheelActive itself.
class UpgradeTruckSpeed : public UpgradeLevelSwap {
 public:
  UpgradeTruckSpeed() : UpgradeLevelSwap(GameEnums::UpgradeType::TruckSpeed) {}

  std::vector<engine::Handle<engine::GameObject>> wheelUpgrades;  // levels 0 to 10
  engine::Handle<engine::GameObject> currentWheelActive;

 protected:
  std::vector<engine::Handle<engine::GameObject>>& LevelObjects() override { return wheelUpgrades; }
  engine::Handle<engine::GameObject>& Current() override { return currentWheelActive; }
};

}  // namespace game

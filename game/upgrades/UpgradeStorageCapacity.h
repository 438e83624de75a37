// The cart's storage box: a bought capacity level pops it.
#pragma once

#include "engine/scene/Object.h"
#include "game/upgrades/UpgradeableItem.h"

namespace engine {
class GameObject;
}

namespace game {

class UpgradeStorageCapacity : public UpgradeableItem {
 public:
  void UpgradeItem(GameEnums::UpgradeType upgradeType) override;

  engine::Handle<engine::GameObject> currentCapacityActive;
};

}  // namespace game

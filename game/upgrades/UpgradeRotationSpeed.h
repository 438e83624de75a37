// The cutter's spin: 150 degrees a second at level 0, a share of the total
// increase at level 1 and the rest spread evenly over levels 2 to 10; the
// infinite-damage power-up spins it at 1400 while it lasts.
#pragma once

#include "engine/scene/Object.h"
#include "game/upgrades/UpgradeableItem.h"

namespace engine {
class GameObject;
}

namespace game {

class WheelRotator;

class UpgradeRotationSpeed : public UpgradeableItem {
 public:
  static constexpr float kBaseSpeed = 150.0f;
  static constexpr float kPowerUpSpeed = 1400.0f;

  // The spin at `level` with the current totals.
  float SpeedAt(int level) const;

  void EnableObjectDependingOnCurrentLevel() override;
  void UpgradeItem(GameEnums::UpgradeType upgradeType) override;
  void InfinitePowerUpStart() override;
  void InfinitePowerUpEnd() override;

  int totalSpeedIncrease = 0;
  float speedIncreasePercentageLevelOne = 0.0f;
  engine::Handle<engine::GameObject> powerUpParticles;
  engine::Handle<WheelRotator> wheelRotator;
  float speedIncreaseLevelOne = 0.0f;
  float speedIncreasePerLevel = 0.0f;

 private:
  WheelRotator* Rotator();
  void ComputeShares();
};

}  // namespace game

/*
 * Sets the spin of a WheelRotator from the stored level. EnableObjectDependingOnCurrentLevel works
 * out the two shares and sets the speed outright, so it has to run before SpeedAt or UpgradeItem
 * can use them. UpgradeItem then adds one share per bought level.
 */
#include "game/upgrades/UpgradeRotationSpeed.h"

#include "engine/scene/GameObject.h"
#include "game/visual/WheelRotator.h"

namespace game {

void UpgradeRotationSpeed::ComputeShares() {
  // With a total of 300 and 40 percent, level 1 adds 120 and each of the nine levels 2 to 10 adds
  // 20, so level 10 spins at 150 + 300 = 450.
  speedIncreaseLevelOne =
      speedIncreasePercentageLevelOne / 100.0f * static_cast<float>(totalSpeedIncrease);
  speedIncreasePerLevel = (static_cast<float>(totalSpeedIncrease) - speedIncreaseLevelOne) / 9.0f;
}

float UpgradeRotationSpeed::SpeedAt(int level) const {
  if (level <= 0) return kBaseSpeed;
  return kBaseSpeed + speedIncreaseLevelOne + speedIncreasePerLevel * static_cast<float>(level - 1);
}

WheelRotator* UpgradeRotationSpeed::Rotator() {
  if (!wheelRotator) wheelRotator = gameObject().GetComponent<WheelRotator>();
  return wheelRotator.get();
}

void UpgradeRotationSpeed::EnableObjectDependingOnCurrentLevel() {
  ComputeShares();
  if (WheelRotator* rotator = Rotator()) rotator->speed = SpeedAt(CurrentLevel());
}

void UpgradeRotationSpeed::UpgradeItem(GameEnums::UpgradeType upgradeType) {
  if (upgradeType != GameEnums::UpgradeType::RotationSpeed) return;
  WheelRotator* rotator = Rotator();
  if (!rotator) return;
  int level = CurrentLevel();
  if (level == 0)
    rotator->speed = kBaseSpeed;
  else
    rotator->speed += level == 1 ? speedIncreaseLevelOne : speedIncreasePerLevel;
}

void UpgradeRotationSpeed::InfinitePowerUpStart() {
  if (WheelRotator* rotator = Rotator()) rotator->speed = kPowerUpSpeed;
  if (engine::GameObject* p = powerUpParticles.get()) p->SetActive(true);
}

void UpgradeRotationSpeed::InfinitePowerUpEnd() {
  // Levels bought during the power-up were added on top of 1400; computing from the stored level
  // drops the 1400 and keeps them.
  if (WheelRotator* rotator = Rotator()) rotator->speed = SpeedAt(CurrentLevel());
  // The full-length power-up shows the same sparks.
  if (engine::GameObject* p = powerUpParticles.get(); p && !FullLengthActive()) p->SetActive(false);
}

}  // namespace game

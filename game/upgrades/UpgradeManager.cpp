#include "game/upgrades/UpgradeManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/SingleInstance.h"
#include "engine/scene/World.h"
#include "game/core/SavedKeys.h"
#include "game/economy/EconomyManager.h"
#include "game/economy/Saturating.h"

namespace game {

void UpgradeManager::Awake() { engine::ClaimInstance(instance, this); }

void UpgradeManager::Start() {
  if (!subscribed_) {
    // Whoever raises an increment event also updates the stored totals.
    incrementPower.Add(this, &UpgradeManager::IncrementPower);
    incrementCapacity.Add(this, &UpgradeManager::IncrementCapacity);
    incrementTruckSpeed.Add(this, &UpgradeManager::IncrementTruckSpeed);
    subscribed_ = true;
  }
  if (Tier() > 0 && EconomyManager::instance)
    EconomyManager::instance->SetPricesofUpgrades();
}

void UpgradeManager::OnDestroy() { engine::ReleaseInstance(instance, this); }

float UpgradeManager::powerFactor() const {
  return Saved<float>(world().store(), keys::kPowerFactor).Get();
}
void UpgradeManager::SetPowerFactor(float value) {
  Saved<float>(world().store(), keys::kPowerFactor).Set(value);
}
int UpgradeManager::storageCapacity() const {
  return Saved<int>(world().store(), keys::kStorageCapacity).Get();
}
void UpgradeManager::SetStorageCapacity(int value) {
  Saved<int>(world().store(), keys::kStorageCapacity).Set(value);
}
float UpgradeManager::truckSpeed() const {
  return Saved<float>(world().store(), keys::kTruckSpeed).Get();
}
void UpgradeManager::SetTruckSpeed(float value) {
  Saved<float>(world().store(), keys::kTruckSpeed).Set(value);
}
int UpgradeManager::Tier() const {
  return Saved<int>(world().store(), keys::kUpgradeTier).Get();
}
void UpgradeManager::SetTier(int value) {
  Saved<int>(world().store(), keys::kUpgradeTier).Set(value);
}

void UpgradeManager::IncrementPower(float power) {
  SetPowerFactor(powerFactor() + power);
  engine::Log::Info("Power: " + std::to_string(powerFactor()));
}

void UpgradeManager::IncrementCapacity(int capacity) {
  SetStorageCapacity(SaturatingAdd(storageCapacity(), capacity));
}

void UpgradeManager::IncrementTruckSpeed() { SetTruckSpeed(truckSpeed() + 1.0f); }

} // namespace game

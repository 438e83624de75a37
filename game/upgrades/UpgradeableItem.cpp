/*
 * Ties an upgrade part to its stored level and to the upgrade and power-up events. Start adds the
 * virtual handlers to those events and then shows the current level, and OnDestroy takes the same
 * handlers off again. Parts with the same Name share one level, because Name is the key in the
 * world's store.
 */
#include "game/upgrades/UpgradeableItem.h"

#include <algorithm>

#include "engine/scene/World.h"
#include "game/model/SavedKeys.h"
#include "game/powerups/PowerUpManager.h"
#include "game/upgrades/UpgradeManager.h"

namespace game {

int UpgradeableItem::CurrentLevel() const {
  return UpgradeManager::ReadLevel(world().store(), Name);
}

void UpgradeableItem::SetCurrentLevel(int level) {
  // A request outside the range is stored as its nearest end, so -1 is saved as 0.
  Saved<int>(world().store(), Name, 0).Set(std::clamp(level, 0, UpgradeManager::kMaxLevel));
}

bool UpgradeableItem::FullLengthActive() const {
  return powerUpManager.get() && powerUpManager.get()->isFullLengthActive;
}

bool UpgradeableItem::InfiniteDamageActive() const {
  return powerUpManager.get() && powerUpManager.get()->isInfiniteDamageActive;
}

void UpgradeableItem::Start() {
  // A second Start adds no handler twice but still shows the level again.
  if (!subscribed_) {
    subscribed_ = true;
    if (UpgradeManager* um = upgradeManager.get())
      um->onUpgradeCalled.Add(this, &UpgradeableItem::UpgradeItem);
    PowerUpManager::OnHarvesterWidthPowerUpBegin.Add(this, &UpgradeableItem::PowerUpHarvester);
    PowerUpManager::OnHarvesterWidthPowerUpEnd.Add(this, &UpgradeableItem::PowerDownHarvester);
    PowerUpManager::OnInfiniteDamagePowerUpEnded.Add(this, &UpgradeableItem::InfinitePowerUpEnd);
    PowerUpManager::OnInfintePowerUpStarted.Add(this, &UpgradeableItem::InfinitePowerUpStart);
  }
  EnableObjectDependingOnCurrentLevel();
}

void UpgradeableItem::OnDestroy() { Unsubscribe(); }

void UpgradeableItem::Unsubscribe() {
  if (!subscribed_) return;
  subscribed_ = false;
  if (UpgradeManager* um = upgradeManager.get())
    um->onUpgradeCalled.Remove(this, &UpgradeableItem::UpgradeItem);
  // These events belong to the class, so they can outlive this part.
  PowerUpManager::OnHarvesterWidthPowerUpBegin.Remove(this, &UpgradeableItem::PowerUpHarvester);
  PowerUpManager::OnHarvesterWidthPowerUpEnd.Remove(this, &UpgradeableItem::PowerDownHarvester);
  PowerUpManager::OnInfiniteDamagePowerUpEnded.Remove(this, &UpgradeableItem::InfinitePowerUpEnd);
  PowerUpManager::OnInfintePowerUpStarted.Remove(this, &UpgradeableItem::InfinitePowerUpStart);
}

}  // namespace game

/*
 * Copies the managers' single-instance pointers in the order of the struct's fields; a null one is
 * passed on as it is.
 */
#include "game/world/RunningManagers.h"

#include "game/core/GameManager.h"
#include "game/economy/EconomyManager.h"
#include "game/powerups/PowerUpManager.h"
#include "game/upgrades/UpgradeManager.h"

namespace game {

RunningManagers FindRunningManagers() {
  return {GameManager::Instance, EconomyManager::instance, UpgradeManager::instance,
          PowerUpManager::_instance};
}

}  // namespace game

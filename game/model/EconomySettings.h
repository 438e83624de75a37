// The economy's scene values: starting balances, the harvester upgrade
// lists with their powers, worker prices, extra-sell minutes and gem prices,
// as designers set them in resources/config/economy.json. The tier formula's
// constants have built-in values that the file may override.
#pragma once

#include <string>
#include <vector>

#include "engine/core/JsonField.h"
#include "game/model/Upgrade.h"
#include "game/model/WorkerList.h"

namespace game {

struct EconomySettings {
  int initialCoins = 0;
  int initialGems = 0;
  int coinsOnSecondStarAchieved = 0;
  float sellingFactorIncrement = 0.2f;
  std::vector<int> workerUnlockPrice;
  std::vector<WorkerList> workerUpgrades;
  std::vector<Upgrade> rotationSpeedUpgrades;
  std::vector<Upgrade> numberOfRingsUpgrades;
  std::vector<Upgrade> numberOfSpikesPerRingUpgrades;
  std::vector<Upgrade> radiusOfHeadUpgrades;
  std::vector<Upgrade> storageCapacityUpgrades;
  std::vector<Upgrade> truckSpeedUpgrades;
  int priceChangePerUpgrade = 350;
  float incrementInBasePowerFactor = 2.5f;
  int incrementInPowerFactor = 10;
  int cropEconomyTierMultiplier = 7;
  std::vector<int> timeForExtraSell;  // minutes for extra-sell tiers 1, 2 and 3
  int gemsRequiredToEnableSecondarySellPointForEachLevel = 0;
  int gemsRequiredToEnableRazorBladesEachLevel = 0;
  int gemsRequiredToEnableMagnetEachLevel = 0;
  int gemsRequiredToEnableInfiniteCapacityPointForEachLevel = 0;
  int gemsRequiredToEnableInfiniteDamageForEachLevel = 0;
  int gemsRequiredToEnableMaxWidthForEachLevel = 0;
};

inline constexpr const char* kEconomyResource = "config/economy";
// The upgrade screen caps every line at level 10.
inline constexpr size_t kUpgradeLevels = 10;
inline constexpr size_t kExtraSellTiers = 3;

// Throws engine::ResourceError naming the file and field when one is
// missing, mistyped or too short.
EconomySettings LoadEconomySettings(const engine::JsonField& root);
EconomySettings LoadEconomySettings(const std::string& resourcePath = kEconomyResource);

}  // namespace game

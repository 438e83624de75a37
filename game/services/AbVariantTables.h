// The balancing variants the experiments choose between, as designers set
// them in resources/config/ab_variants.json. Each table is indexed by its
// selector in Config (see AbTestingManager for the rules).
#pragma once

#include <string>
#include <vector>

#include "engine/core/JsonField.h"
#include "game/services/CropsCoinsAbTesting.h"
#include "game/services/DifficultyProgression.h"
#include "game/services/FactoryType2AbSetting.h"
#include "game/services/FactoryTypeAbSetting.h"
#include "game/services/FuelProgression.h"
#include "game/services/HarvesterUpgradeCost.h"
#include "game/services/PlacementEntitiesSetting.h"
#include "game/services/WorkerAbTestData.h"

namespace game {

struct AbVariantTables {
  std::vector<DifficultyProgression> difficultyProgressions;
  std::vector<CropsCoinsAbTesting> economyAbTesting;
  std::vector<FactoryTypeAbSetting> factoryAbSettings;
  std::vector<FactoryType2AbSetting> factoryAbGemSettings;
  std::vector<PlacementEntitiesSetting> abPlacementSettings;
  int shopUnlockAtWithoutWorker = 0;
  std::vector<HarvesterUpgradeCost> abHarvesterUpgradeCosts;
  std::vector<FuelProgression> fuelTimeProgressions;
  std::vector<WorkerAbTestData> workerAbTest;  // entry 0 is never selected
};

inline constexpr const char* kAbVariantsResource = "config/ab_variants";
// Crop difficulty factors the harvester reads from each difficulty variant.
inline constexpr size_t kDifficultyFactorCount = 16;
// Upgrade lines run from level 0 to 10, so each cost list needs ten steps.
inline constexpr size_t kUpgradeSteps = 10;

// Reads and checks the tables; throws engine::ResourceError naming the file
// and field when one is missing, mistyped or too short for the defaults.
AbVariantTables LoadAbVariantTables(const engine::JsonField& root);
AbVariantTables LoadAbVariantTables(const std::string& resourcePath = kAbVariantsResource);

}  // namespace game

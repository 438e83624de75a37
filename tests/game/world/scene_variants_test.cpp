// The game scene on a device that is in other variants than the built-in
// defaults: the economy's crop rewards and upgrade prices follow them from
// the first frame, whether the selectors were saved by an earlier run or
// arrive with the remote values of a first run.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "engine/scene/World.h"
#include "engine/store/MemoryStore.h"
#include "game/economy/EconomyManager.h"
#include "game/services/AbTestingManager.h"
#include "game/world/GameScenes.h"
#include "store/TempDir.h"

namespace {

using game::AbTestingManager;
using game::EconomyManager;
using game::GameEnums::UpgradeType;

constexpr int kCrops = 1;     // the default is 0
constexpr int kUpgrades = 0;  // the default is 2

struct VariantCase {
  const char* name;
  bool saved;  // else a first run, with the selectors in the remote values
};

class SceneVariantsTest : public testing::TestWithParam<VariantCase> {
 protected:
  SceneVariantsTest() { AbTestingManager::ResetRunState(); }
  ~SceneVariantsTest() override { AbTestingManager::ResetRunState(); }
};

TEST_P(SceneVariantsTest, TheEconomyUsesTheSelectedCropAndUpgradeVariants) {
  engine::TempDir dir;
  engine::World world;
  world.SetStore(std::make_unique<engine::MemoryStore>());
  game::GameSettings settings;
  if (GetParam().saved) {
    world.store().SetInt("ab_crops_economy", kCrops);
    world.store().SetInt("ab_harvester_upgrade_cost", kUpgrades);
  } else {
    settings.remoteConfigFile = dir.path() + "/remote.json";
    std::ofstream(settings.remoteConfigFile)
        << R"({"ab_crops_economy": 1, "ab_harvester_upgrade_cost": 0})";
  }
  game::RegisterGameScenes(world, settings);
  world.scenes().LoadScene(game::kGameScene);
  world.RunFrames(3);

  EconomyManager* economy = EconomyManager::instance;
  AbTestingManager* ab = AbTestingManager::Instance;
  ASSERT_NE(economy, nullptr);
  ASSERT_NE(ab, nullptr);
  EXPECT_EQ(AbTestingManager::AbConfig.ab_crops_economy, kCrops);
  const auto& crops = ab->tables().economyAbTesting.at(kCrops).cropsEconomies;
  ASSERT_EQ(economy->cropsEconomies.size(), crops.size());
  for (size_t i = 0; i < crops.size(); ++i) {
    EXPECT_EQ(economy->cropsEconomies[i].cropType, crops[i].cropType);
    EXPECT_EQ(economy->cropsEconomies[i].rewardAmount, crops[i].rewardAmount) << "crop " << i;
  }
  EXPECT_NE(crops.front().rewardAmount,
            ab->tables().economyAbTesting.at(0).cropsEconomies.front().rewardAmount)
      << "the variants must differ for the check to mean anything";

  for (int t = 0; t <= static_cast<int>(UpgradeType::TruckSpeed); ++t) {
    auto type = static_cast<UpgradeType>(t);
    SCOPED_TRACE(t);
    const std::vector<game::Upgrade>& prices = *economy->GetUpgradeCostData(type);
    const std::vector<int>* costs = nullptr;
    for (const auto& entry : ab->tables().abHarvesterUpgradeCosts)
      if (entry.type == type) {
        costs = &entry.harvesterUpgradeCosts.at(kUpgrades).bucketUpgradeCosts;
        break;
      }
    ASSERT_NE(costs, nullptr);
    ASSERT_LE(prices.size(), costs->size());
    for (size_t i = 0; i < prices.size(); ++i)
      EXPECT_EQ(prices[i].price, (*costs)[i]) << "level " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SceneVariantsTest,
                         testing::Values(VariantCase{"saved_by_an_earlier_run", true},
                                         VariantCase{"remote_values_of_a_first_run", false}),
                         [](const testing::TestParamInfo<VariantCase>& info) {
                           return info.param.name;
                         });

}  // namespace

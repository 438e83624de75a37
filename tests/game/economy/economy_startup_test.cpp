// The shipped data end to end: experiments and economy created as the game
// creates them, on a fresh device and after a first run, with the local
// remote-config service.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/store/MemoryStore.h"
#include "game/economy/EconomyManager.h"
#include "game/economy/EconomySetup.h"
#include "game/services/AbTestingManager.h"
#include "game/services/ExperimentsSetup.h"
#include "game/services/LoggingCustomDimension.h"
#include "game/world/SceneWiring.h"
#include "store/TempDir.h"

namespace {

using game::AbTestingManager;
using game::EconomyManager;
using game::GameEnums::CropType;
using game::GameEnums::UpgradeType;

// The experiments manager keeps static state that outlives a world, so it is reset on both sides
// of each test. The scene wiring is installed before any manager is created in the world.
class ShippedStartupTest : public testing::Test {
 protected:
  ShippedStartupTest() {
    AbTestingManager::ResetRunState();
    game::InstallSceneWiring(world);
  }
  // The body runs before the members are destroyed, so the static state is reset while the world
  // still exists.
  ~ShippedStartupTest() override { AbTestingManager::ResetRunState(); }
  engine::World world;
};

TEST_F(ShippedStartupTest, AFreshDeviceStartsOnTheDefaultVariants) {
  // Capturing starts before the managers exist, so complaints made during their creation count
  // too.
  engine::ScopedLogCapture log;
  game::CreateAbTestingManager(world);
  EconomyManager* economy = game::CreateEconomyManager(world);
  world.RunFrames(2);

  EXPECT_TRUE(AbTestingManager::IsValueFetchedFromServer);
  // The fallback of -1 tells a missing key apart from a stored variant.
  EXPECT_EQ(world.store().GetInt("ab_level_progression", -1), 2);
  EXPECT_EQ(world.system<game::LoggingCustomDimension>().value(), "defaultexperimentgroup");
  EXPECT_EQ(economy->Coins(), economy->initialCoins);
  EXPECT_GT(economy->GetCroppPrice(CropType::Wheat), 0);
  // The first ring price in the economy must equal the first cost the experiments manager hands
  // out for that line, which ties the two sets of shipped data together.
  EXPECT_EQ(
      economy->GetUpgradeCostData(UpgradeType::NumberOfRings)->front().price,
      AbTestingManager::Instance->GetHarvesterUpgradeCost(UpgradeType::NumberOfRings)->front());
  EXPECT_FALSE(log.Contains("A/B tables:")) << "no lookup fell outside the shipped tables";
}

// The variants differ from one experiment to the next, so reading the wrong key shows up: crops
// use table entry 1, workers entry 2, and custom dimension 4 becomes "experimentgroup04".
TEST_F(ShippedStartupTest, ARemoteFileChoosesOtherVariantsThatTheShippedTablesHold) {
  engine::TempDir dir;
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the manager reads it.
  std::ofstream(dir.path() + "/remote.json")
      << R"({"ab_crops_economy": 1, "ab_harvester_upgrade_cost": 3,
      "ab_worker_system": 2, "ab_fuel_system": 3, "ab_factory_placement": 2, "ab_custom_dimensions": 4})";
  engine::ScopedLogCapture log;
  AbTestingManager* ab = game::CreateAbTestingManager(world, dir.path() + "/remote.json");
  // The frame lets the remote values arrive first; the economy takes its variants when it is
  // created.
  world.RunFrames(1);
  EconomyManager* economy = game::CreateEconomyManager(world);
  world.RunFrames(1);

  EXPECT_EQ(economy->cropsEconomies.size(), ab->tables().economyAbTesting[1].cropsEconomies.size());
  EXPECT_EQ(economy->workerUnlockPrice, ab->tables().workerAbTest[2].workerUnlockPrice);
  EXPECT_EQ(economy->truckSpeedUpgrades[9].price,
            ab->GetHarvesterUpgradeCost(UpgradeType::TruckSpeed)->at(9));
  EXPECT_GT(ab->GetFuelConsumptionTime(5), 0.0f);
  EXPECT_EQ(world.system<game::LoggingCustomDimension>().value(), "experimentgroup04");
  EXPECT_FALSE(log.Contains("A/B tables:"));
}

}  // namespace

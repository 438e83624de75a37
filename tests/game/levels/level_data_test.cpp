// The level data's computations: price calibration, fuel time, placement,
// the end of harvesting and the ground's area.
#include <gtest/gtest.h>

#include "LevelsFixture.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "game/core/SurfaceArea.h"
#include "game/economy/EconomyFixture.h"
#include "game/harvester/CropsIdentifier.h"
#include "game/model/SavedKeys.h"

namespace {

using game::CropDetails;
using game::GameEnums::CropType;

// Sets up level data by hand or from shipped levels and checks the numbers it derives. Prices go
// through the economy manager, while the reward, level number and power come from the store and
// the fuel system from the static test configuration. These inputs have to be set before the call
// that uses them, or before the level is created when creation does the computing. The later tests
// follow the platform position, the removal of crop markers at the end of a level, and the
// triangle sum behind the ground's area.
class LevelDataTest : public test::EconomyFixture {
 protected:
  // Tests that instantiate level templates need the component types registered. The economy
  // already exists by then, as member initialisers run before this body.
  LevelDataTest() { test::RegisterAllComponents(); }

  game::LevelData* NewLevelData() {
    return world.CreateObject("Level")->AddComponent<game::LevelData>();
  }
  game::EconomyManager* economy = CreateEconomy();
};

struct CalibrationCase {
  const char* name;
  std::vector<CropDetails> crops;
  int reward;
  int wheatPrice;
  int carrotPrice;
  int totalLevelReward;
  int totalCrops;
};

TEST_F(LevelDataTest, CalibrationSharesTheRewardByCountPlusThePriceFactor) {
  // The cases rest on these starting prices: the same 5 and 10 are put back before each one.
  ASSERT_EQ(economy->GetCroppPrice(CropType::Wheat), 5);
  ASSERT_EQ(economy->GetCroppPrice(CropType::Carrots), 10);
  // A crop's share is its count over all counted crops plus priceFactor / 100, and its price is
  // share * reward / count. Worked example: wheat 100 / 400 = 0.25 gives 0.25 * 60000 / 100 = 150;
  // carrots 0.75 + 0.10 = 0.85 give 0.85 * 60000 / 300 = 170. A factor of -1 fixes the price: 1000
  // wheat at 5 take 5000 off the reward and are left out of totalCrops, so carrots get 55000 / 200
  // = 275.
  const CalibrationCase cases[] = {
      {"worked example",
       {{CropType::Wheat, 0, 100}, {CropType::Carrots, 10, 300}},
       60000,
       150,
       170,
       60000,
       400},
      {"fixed price comes off the reward",
       {{CropType::Wheat, -1, 1000}, {CropType::Carrots, 0, 200}},
       60000,
       5,
       275,
       55000,
       200},
      {"fixed prices above the reward never go below 0",
       {{CropType::Wheat, -1, 20000}, {CropType::Carrots, 0, 100}},
       60000,
       5,
       0,
       -40000,
       100},
      {"a crop with no items keeps its price",
       {{CropType::Wheat, 0, 0}, {CropType::Carrots, 0, 100}},
       60000,
       5,
       600,
       60000,
       100},
  };
  for (const CalibrationCase& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one economy. Without the reset, wheat at 150 from the first case would carry
    // over into the cases where it keeps its price.
    economy->SetCroppPrice(CropType::Wheat, 5);
    economy->SetCroppPrice(CropType::Carrots, 10);
    game::LevelData* data = NewLevelData();
    data->crops = c.crops;
    for (int run = 0; run < 2;
         ++run) {  // calibrating again (as start-up does) gives the same prices
      data->CalibrateCropPrices(*economy, c.reward);
      EXPECT_EQ(economy->GetCroppPrice(CropType::Wheat), c.wheatPrice);
      EXPECT_EQ(economy->GetCroppPrice(CropType::Carrots), c.carrotPrice);
      EXPECT_EQ(data->totalLevelReward, c.totalLevelReward);
      EXPECT_EQ(data->totalCrops, c.totalCrops);
    }
  }
}

TEST_F(LevelDataTest, CalibrationReadsTheStoredLevelReward) {
  game::LevelData* data = NewLevelData();
  data->crops = {{CropType::Wheat, 0, 100}, {CropType::Carrots, 10, 300}};
  data->CalibrateCropPrices();  // the default 60000
  EXPECT_EQ(economy->GetCroppPrice(CropType::Carrots), 170);
  // The reward is read from the store on every call, so the new value takes effect without making
  // the level data again.
  store->SetInt("LevelCropReward", 69000);
  data->CalibrateCropPrices();
  EXPECT_EQ(data->totalLevelReward, 69000);
  // Fractions are dropped, not rounded: 172.5 becomes 172 and, below, 195.5 becomes 195.
  EXPECT_EQ(economy->GetCroppPrice(CropType::Wheat), 172);    // 0.25 * 69000 / 100
  EXPECT_EQ(economy->GetCroppPrice(CropType::Carrots), 195);  // 0.85 * 69000 / 300 = 195.5
}

struct FuelCase {
  const char* name;
  int level;  // LevelExcludingBonus
  int fuelSystem;
  float power;
  game::FuelTimeSettings fuel;
  float expected;
};

TEST_F(LevelDataTest, FuelTimeFollowsTheFieldFromTheNinthLevelOnFuelSystemOne) {
  // Levels count from zero, so 8 is the ninth. The divisor 13.5 there and 30 at level 19 both fit
  // 1.5 * (level + 1). First case: 100 / 13.5 = 7.41, 3200 / 7.41 = 432, and 0.2 * 432 = 86.4.
  // Doubling the power or halving the provided percentage each gives 43.2.
  const FuelCase cases[] = {
      {"ninth level: the formula", 8, 1, 100, {0.2f, 100}, 0.2f * (3200.0f / (100.0f / 13.5f))},
      {"twice the power, half the fuel",
       8,
       1,
       200,
       {0.2f, 100},
       0.1f * (3200.0f / (100.0f / 13.5f))},
      {"half of it provided", 8, 1, 100, {0.2f, 50}, 0.1f * (3200.0f / (100.0f / 13.5f))},
      {"later levels get more", 19, 1, 100, {1, 100}, 3200.0f / (100.0f / 30.0f)},
      {"eighth level: the table", 7, 1, 100, {0.2f, 100}, 12},  // past the small table: its last
                                                                // time
      {"early level: the table", 2, 1, 100, {0.2f, 100}, 12},
      {"another fuel system uses its table", 2, 3, 100, {0.2f, 100}, 32},
      {"only fuel system 1 uses the formula", 10, 2, 100, {0.2f, 100}, 22},
      {"no fuel system", 10, 0, 100, {0.2f, 100}, 0},
  };
  game::LevelData* data = NewLevelData();
  // Two right triangles that make a flat rectangle of 40 by 80, each with an area of 1600.
  data->baseMesh = {0, 0, 0, 0, 0, 80, 40, 0, 80, 0, 0, 0, 40, 0, 80, 40, 0, 0};
  ASSERT_FLOAT_EQ(data->BaseMeshSurfaceArea(), 3200.0f);
  for (const FuelCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Every input is written anew for each case, because the store and the static configuration
    // keep what the previous one set.
    store->SetInt("LevelExcludingBonus", c.level);
    store->SetFloat("powerFactor", c.power);
    game::AbTestingManager::AbConfig.ab_fuel_system = c.fuelSystem;
    data->CalculateFuelTime(c.fuel);
    EXPECT_NEAR(data->GetFuelConsumptionTime(), c.expected, 1e-3f);
  }
}

TEST_F(LevelDataTest, ALevelComputesItsFuelTimeWhenCreated) {
  // Both settings must be in place before Instantiate, since the level works out its fuel time
  // while it is created and nothing here calls CalculateFuelTime.
  store->SetInt("LevelExcludingBonus", 9);
  game::AbTestingManager::AbConfig.ab_fuel_system = 1;
  engine::GameObject* level = engine::ObjectTemplate::Instantiate(world, "GameLevel/Level_5");
  auto* data = level->GetComponent<game::LevelData>();
  // The expected time uses the loaded settings, so tuning them does not break the test. Level 9
  // gives the divisor 1.5 * 10 = 15. powerFactor is not stored here and has no term in the
  // expectation, so its default has to act as 100.
  game::FuelTimeSettings fuel = game::FuelTimeSettings::Load();
  float area = 24.0f * 42.0f;  // the recipe's ground
  EXPECT_FLOAT_EQ(data->BaseMeshSurfaceArea(), area);
  EXPECT_NEAR(
      data->fuelTime,
      fuel.fuelMultiplier * (area / (100.0f / 15.0f)) * fuel.fuelProvidedPercentage / 100.0f,
      1e-3f);
  EXPECT_GT(data->fuelTime, 0.0f);
}

TEST_F(LevelDataTest, PlatformPositionFollowsWhereTheLevelWasPut) {
  game::LevelData* data = NewLevelData();
  // Starts away from zero, so that the 0 expected below proves the call wrote the field.
  data->xPosForPlatform = 60;
  data->gameObject().transform().SetPosition(engine::Vec3(0, 2, 5));
  data->SetPositionForOtherEntitiesAccordingly();
  EXPECT_EQ(data->xPosForPlatform, 0.0f);  // placed at 0 after a failure or on the first spawn
  engine::GameObject* dock = world.CreateObject("Dock");
  dock->transform().SetPosition(engine::Vec3(10, 0, 0));
  data->gameObject().transform().SetParent(&dock->transform(), false);
  // The dock stands at x = 10, so a local x of 27 is 37 in the world.
  data->gameObject().transform().SetLocalPosition(engine::Vec3(27, 0, 0));
  data->SetPositionForOtherEntitiesAccordingly();
  EXPECT_FLOAT_EQ(data->xPosForPlatform, 37.0f);  // the world x, not the local one
}

TEST_F(LevelDataTest, ACompletedLevelsCropsCanNoLongerBeHarvested) {
  engine::GameObject* level = engine::ObjectTemplate::Instantiate(world, "GameLevel/Level_2");
  auto* data = level->GetComponent<game::LevelData>();
  size_t patches = level->GetComponentsInChildren<engine::ParticleSystem>().size();
  ASSERT_GT(patches, 1u);
  // Every patch must be on the list of markers, as that list is what the end of the level works
  // through.
  ASSERT_EQ(data->cropIdentifiers().size(), patches);
  world.Step(1.0f / 60.0f);
  data->OnResetDataOnLevelCompleted();
  // The markers are gone only after this step, so the checks come after it.
  world.Step(1.0f / 60.0f);
  EXPECT_TRUE(level->GetComponentsInChildren<game::CropsIdentifier>(true).empty());
  // The list keeps its entries, but each is a handle that turns false once its marker has been
  // destroyed.
  for (const auto& id : data->cropIdentifiers()) EXPECT_FALSE(id);
  EXPECT_EQ(level->GetComponentsInChildren<engine::ParticleSystem>().size(),
            patches);                   // the field stays in view
  // The second call goes over handles that are all empty and must get through them without
  // touching a destroyed marker.
  data->OnResetDataOnLevelCompleted();  // again: nothing left to destroy
}

TEST(SurfaceArea, SumsTheTrianglesAndIgnoresATrailingPartial) {
  struct Case {
    const char* name;
    std::vector<float> triangles;
    float area;
  };
  // Nine numbers make a triangle. The third case adds an upright one of 2 * 2 / 2 = 2 to a slanted
  // one with three sides of length sqrt(2), whose area is sqrt(3) / 2 = 0.866. In the last case
  // twelve numbers leave three over, which add nothing to the 6.
  const Case cases[] = {
      {"none", {}, 0},
      {"right triangle 3 by 4", {0, 0, 0, 3, 0, 0, 0, 0, 4}, 6},
      {"upright and slanted",
       {0, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 1, 0, 0, 1, 1},
       2 + 0.8660254f},
      {"a degenerate one adds nothing", {1, 1, 1, 2, 2, 2, 3, 3, 3}, 0},
      {"corners of an unfinished triangle are left out", {0, 0, 0, 3, 0, 0, 0, 0, 4, 9, 9, 9}, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(game::CalculateSurfaceArea(c.triangles), c.area, 1e-5f);
  }
}

}  // namespace

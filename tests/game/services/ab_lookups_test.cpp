// The variant lookups of the experiments: each follows the current record,
// finds the first entry of a type, and falls back soundly when a selector
// or a level lies outside its table.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/services/AbTestingFixture.h"
#include "support/ParamName.h"

namespace {

using game::AbTestingManager;
using game::GameEnums::FactoryType;
using game::GameEnums::UpgradeType;
using test::AbTestingFixture;

// Checks how AbTestingManager turns the selectors of the shared record into values from its
// variant tables. Each test launches a manager over small tables, writes selectors into the record
// and calls the lookups straight away, without stepping a frame. The numbers in the tables encode
// their variant and type, so an expected value shows which row was read. FuelTimeTest covers the
// fuel table case by case, and the AbLookupTest tests cover the other tables, repeated types and
// empty tables.
class AbLookupTest : public AbTestingFixture {
 protected:
  // A reference to the static record, not a copy, so a write here is seen by the manager's next
  // lookup.
  game::Config& record = AbTestingManager::AbConfig;
};

// One row of the fuel table: the selector, the level asked for and the seconds expected back.
struct FuelCase {
  int fuelSystem;
  int level;
  float seconds;
};

class FuelTimeTest : public AbTestingFixture, public testing::WithParamInterface<FuelCase> {};

// Selector 0 gives 0 seconds at every level tried, and selector n reads row n - 1. Selector 2 at
// level 1 reads {20, 21, 22} and gives 21. A level outside the row is clamped to its nearest end,
// so 99 gives 22 and -1 gives the first value. Selectors 4 and -2 fall back to the first row.
TEST_P(FuelTimeTest, FuelTimeComesFromVariantFuelSystemMinusOne) {
  AbTestingManager* ab = Launch();
  // Written after Launch and before any frame, so Start has not run and the lookup sees exactly
  // this selector.
  AbTestingManager::AbConfig.ab_fuel_system = GetParam().fuelSystem;
  EXPECT_EQ(ab->GetFuelConsumptionTime(GetParam().level), GetParam().seconds);
}

INSTANTIATE_TEST_SUITE_P(Table, FuelTimeTest,
                         testing::Values(FuelCase{0, 0, 0.0f}, FuelCase{0, 2, 0.0f},
                                         FuelCase{0, 500, 0.0f}, FuelCase{1, 0, 10.0f},
                                         FuelCase{1, 2, 12.0f}, FuelCase{2, 1, 21.0f},
                                         FuelCase{3, 0, 30.0f}, FuelCase{3, 2, 32.0f},
                                         // past the end of the list: its last level
                                         FuelCase{3, 3, 32.0f}, FuelCase{2, 99, 22.0f},
                                         FuelCase{1, -1, 10.0f},
                                         // past the end of the table: the first fuel variant
                                         FuelCase{4, 1, 11.0f}, FuelCase{-2, 2, 12.0f}),
                         [](const testing::TestParamInfo<FuelCase>& info) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so the minus sign of cases such as level -1 has to be
                           // replaced.
                           return "fuel_system_" + test::NameFromInt(info.param.fuelSystem) +
                                  "_level_" + test::NameFromInt(info.param.level);
                         });

TEST_F(AbLookupTest, AnOutOfTableLookupIsLoggedOncePerTableAndValue) {
  AbTestingManager* ab = Launch();
  // Selects the row {30, 31, 32}, which has levels 0 to 2, so levels 7 and 8 both lie outside it.
  record.ab_fuel_system = 3;
  engine::ScopedLogCapture log;
  for (int i = 0; i < 3; ++i) ab->GetFuelConsumptionTime(7);
  ab->GetFuelConsumptionTime(8);
  std::string text = log.text();
  // Counts every occurrence in the captured text, because Contains could not tell one line from
  // three.
  auto count = [&text](const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("has no level 7"), 1u);
  EXPECT_EQ(count("has no level 8"), 1u);
}

TEST_F(AbLookupTest, SelectorsPastTheirTableUseTheDefaultVariant) {
  AbTestingManager* ab = Launch();
  // Every selector here lies outside its table, and the default is not always variant 0. Placement
  // falls back to variant 1, where SugarCaneSyrup has 9. Upgrade costs fall back to variant 2: (2
  // + 1) * 1000 + 1 * 100 + 0 = 3100 for WheelSize. Crops, difficulty, unit price and gems use
  // variant 0, which gives 5, 1.0, 100 and 10 + 1 = 11.
  record.ab_crops_economy = 9;
  record.ab_difficulty_progression = -1;
  record.ab_factory_placement = 3;
  record.ab_harvester_upgrade_cost = 4;
  record.ab_factory_unit_price = 2;
  record.ab_factory_gem_economy = 5;
  engine::ScopedLogCapture log;

  EXPECT_EQ(ab->GetEconomyCropsValues()[0].rewardAmount, 5);
  EXPECT_EQ(ab->GetDifficultyValues()[0], 1.0f);
  EXPECT_EQ(ab->GetFactoryPlacementSetting(FactoryType::SugarCaneSyrup)->factoryPlacement, 9);
  EXPECT_EQ(ab->GetHarvesterUpgradeCost(UpgradeType::WheelSize)->front(), 3100);
  EXPECT_EQ(ab->GetFactoryPriceSetting(FactoryType::TomatoKetchup)->baseUnitPrice, 100);
  EXPECT_EQ(ab->GetFactoryGemSetting(FactoryType::SugarCaneSyrup)->gemToUnlockPrice, 11);
  EXPECT_TRUE(log.Contains("economyAbTesting has no variant 9; using variant 0"));
}

TEST_F(AbLookupTest, LookupsFollowTheRecordAsItChanges) {
  AbTestingManager* ab = Launch();
  EXPECT_EQ(ab->GetEconomyCropsValues().size(), 4u);
  record.ab_crops_economy = 1;
  EXPECT_EQ(ab->GetEconomyCropsValues()[1].rewardAmount, 100);
  record.ab_harvester_upgrade_cost = 0;
  // Variant 0, upgrade 5, step 3: 1000 + 500 + 3.
  EXPECT_EQ(ab->GetHarvesterUpgradeCost(UpgradeType::TruckSpeed)->at(3), 1503);
  record.ab_factory_unit_price = 1;
  EXPECT_EQ(ab->GetFactoryPriceSetting(FactoryType::SugarCaneSyrup)->baseUnitPrice, 201);
}

TEST_F(AbLookupTest, DifficultyValuesChangedByACallerDoNotPileUpAcrossSceneLoads) {
  AbTestingManager* ab = Launch();
  std::vector<float> table = ab->tables().difficultyProgressions[0].difficultyProgressionCropWise;
  for (int load = 0; load < 2; ++load) {
    std::vector<float> values = ab->GetDifficultyValues();
    // The doubling below must not reach the table. The second pass has to read 1.0 and 0.9 again,
    // not 2.0 and 1.8.
    EXPECT_EQ(values, table) << "scene load " << load;
    for (float& v : values) v *= 2.0f;  // as the harvester scales them in place
  }
  EXPECT_EQ(ab->tables().difficultyProgressions[0].difficultyProgressionCropWise, table);
}

TEST_F(AbLookupTest, WorkerSystemOffMeansNoWorkerPricesAndTheShopLevelWithoutWorkers) {
  AbTestingManager* ab = Launch();
  // The worker selector is left as launched, which means off. The shop level is then 4 for every
  // placement, instead of the 30, 50 or 70 stored with the variants.
  for (int placement : {0, 1, 2}) {
    record.ab_factory_placement = placement;
    EXPECT_TRUE(ab->IsWorkerSystemTurnedOff());
    EXPECT_EQ(ab->GetWorkerPriceData(), nullptr);
    EXPECT_EQ(ab->GetShopPlacementLevel(), 4) << "placement " << placement;
  }
}

TEST_F(AbLookupTest, WorkerSystemOnSelectsWorkerPricesAndThePlacementShopLevel) {
  AbTestingManager* ab = Launch();
  // Both selectors index their tables directly, so 2 is the third row: worker prices from 3000 and
  // shop level 70.
  record.ab_worker_system = 2;
  record.ab_factory_placement = 2;
  EXPECT_FALSE(ab->IsWorkerSystemTurnedOff());
  ASSERT_NE(ab->GetWorkerPriceData(), nullptr);
  EXPECT_EQ(ab->GetWorkerPriceData()->workerUnlockPrice[0], 3000);
  EXPECT_EQ(ab->GetShopPlacementLevel(), 70);
  // Past the table the scene's worker prices stay in force.
  record.ab_worker_system = 3;
  EXPECT_EQ(ab->GetWorkerPriceData(), nullptr);
  // Unlike the other selectors, this one has no default variant: the prices are null while the
  // system still counts as on.
  EXPECT_FALSE(ab->IsWorkerSystemTurnedOff());
}

TEST_F(AbLookupTest, LookupsByTypeUseTheFirstEntryOfThatTypeOrNone) {
  game::AbVariantTables tables = test::SmallAbTables();
  // The repeated entries go to the end and hold values found nowhere else, so a lookup that took
  // the last match would return 999, 9 or 99. Each has enough variants for the selected one to
  // exist in it too.
  tables.factoryAbSettings.push_back({FactoryType::TomatoKetchup, {{999, {}}, {999, {}}}});
  tables.factoryAbGemSettings.push_back({FactoryType::TomatoKetchup, {{999, {}}, {999, {}}}});
  tables.abHarvesterUpgradeCosts.push_back({UpgradeType::RotationSpeed, {{{9}}, {{9}}, {{9}}}});
  tables.abPlacementSettings[1].factoryAbPlacementSettings.push_back(
      {FactoryType::TomatoKetchup, 99});
  // The repeated RotationSpeed entry was appended behind the six original ones, so index 5 is
  // still TruckSpeed.
  tables.abHarvesterUpgradeCosts.erase(tables.abHarvesterUpgradeCosts.begin() +
                                       5);  // no TruckSpeed
  AbTestingManager* ab = Launch(tables);

  EXPECT_EQ(ab->GetFactoryPriceSetting(FactoryType::TomatoKetchup)->baseUnitPrice, 100);
  EXPECT_EQ(ab->GetFactoryGemSetting(FactoryType::TomatoKetchup)->gemToUnlockPrice, 10);
  EXPECT_EQ(ab->GetHarvesterUpgradeCost(UpgradeType::RotationSpeed)->front(), 3000);
  EXPECT_EQ(ab->GetFactoryPlacementSetting(FactoryType::TomatoKetchup)->factoryPlacement, 5);

  // A type without an entry gives null, with no fallback to another type, so callers have to check
  // the pointer.
  EXPECT_EQ(ab->GetFactoryPriceSetting(FactoryType::Cotton), nullptr);
  EXPECT_EQ(ab->GetFactoryGemSetting(FactoryType::SunflowerOil), nullptr);
  EXPECT_EQ(ab->GetFactoryPlacementSetting(FactoryType::PineappleJuice), nullptr);
  EXPECT_EQ(ab->GetHarvesterUpgradeCost(UpgradeType::TruckSpeed), nullptr);
}

TEST_F(AbLookupTest, EmptyTablesYieldNothingRatherThanCrash) {
  AbTestingManager* ab = Launch(game::AbVariantTables{});
  // Selector 0 would switch fuel and workers off and could give the same results without touching
  // a table. With 1, both lookups have to cope with a row that does not exist.
  record.ab_fuel_system = 1;
  record.ab_worker_system = 1;
  EXPECT_TRUE(ab->GetEconomyCropsValues().empty());
  EXPECT_TRUE(ab->GetDifficultyValues().empty());
  EXPECT_EQ(ab->GetFuelConsumptionTime(0), 0.0f);
  EXPECT_EQ(ab->GetShopPlacementLevel(), 0);
  EXPECT_EQ(ab->GetFactoryPlacementSetting(FactoryType::Cotton), nullptr);
  EXPECT_EQ(ab->GetWorkerPriceData(), nullptr);
}

}  // namespace

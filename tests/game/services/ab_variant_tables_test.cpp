// Loading the experiment tables: the shipped file covers every selector the
// defaults use and one more, and a damaged file is refused with the file
// and the field named.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/JsonField.h"
#include "engine/scene/Resources.h"
#include "game/services/AbVariantTables.h"
#include "game/services/Config.h"
#include "store/TempDir.h"
#include "support/ParamName.h"

namespace {

using game::AbVariantTables;
using game::GameEnums::FactoryType;
using game::GameEnums::UpgradeType;
using nlohmann::json;

TEST(AbVariantTablesTest, ShippedTablesCoverTheDefaultSelectorsAndOneMore) {
  AbVariantTables t = game::LoadAbVariantTables();
  const game::Config d;
  EXPECT_GT(t.difficultyProgressions.size(), size_t(d.ab_difficulty_progression + 1));
  EXPECT_GT(t.economyAbTesting.size(), size_t(d.ab_crops_economy + 1));
  EXPECT_GT(t.abPlacementSettings.size(), size_t(d.ab_factory_placement + 1));
  EXPECT_GE(t.fuelTimeProgressions.size(), 3u) << "fuel systems 1, 2 and 3";
  EXPECT_GE(t.workerAbTest.size(), 3u) << "worker systems 1 and 2 beside the unused entry 0";
  for (const auto& f : t.factoryAbSettings)
    EXPECT_GT(f.FactoryAbSettings.size(), size_t(d.ab_factory_unit_price + 1));
  for (const auto& f : t.factoryAbGemSettings)
    EXPECT_GT(f.FactoryAbGemSettings.size(), size_t(d.ab_factory_gem_economy + 1));
  for (const auto& c : t.abHarvesterUpgradeCosts)
    EXPECT_GT(c.harvesterUpgradeCosts.size(), size_t(d.ab_harvester_upgrade_cost + 1));
}

TEST(AbVariantTablesTest, ShippedCropEconomiesPayForEveryCropType) {
  AbVariantTables t = game::LoadAbVariantTables();
  for (const auto& variant : t.economyAbTesting)
    for (int crop = 0; crop < static_cast<int>(game::GameEnums::CropType::None); ++crop) {
      bool found = false;
      for (const auto& e : variant.cropsEconomies)
        found = found || (static_cast<int>(e.cropType) == crop && e.rewardAmount > 0);
      EXPECT_TRUE(found) << game::GameEnums::Name(static_cast<game::GameEnums::CropType>(crop));
    }
}

TEST(AbVariantTablesTest, ShippedUpgradeCostsRiseStepByStep) {
  for (const auto& line : game::LoadAbVariantTables().abHarvesterUpgradeCosts)
    for (const auto& variant : line.harvesterUpgradeCosts)
      for (size_t k = 1; k < variant.bucketUpgradeCosts.size(); ++k)
        EXPECT_GT(variant.bucketUpgradeCosts[k], variant.bucketUpgradeCosts[k - 1])
            << game::GameEnums::Name(line.type);
}

// The smallest table file that loads, for the damage cases to start from.
json ValidTables() {
  json t;
  json factors = json::array();
  for (int i = 0; i < 16; ++i) factors.push_back(1.0);
  t["difficultyProgressions"] = {{{"difficultyProgressionCropWise", factors}}};
  t["economyAbTesting"] = {{{"cropsEconomies", {{{"cropType", "Wheat"}, {"rewardAmount", 5}}}}}};
  json unit = json::array(), gems = json::array(), placements = json::array();
  for (int f = 0; f < 5; ++f) {
    std::string name(game::GameEnums::Name(static_cast<FactoryType>(f)));
    unit.push_back(
        {{"factoryType", name},
         {"FactoryAbSettings",
          {{{"baseUnitPrice", 10}, {"factoryUpgradesData", {{{"pricePerUnitIncrement", 1}}}}}}}});
    gems.push_back(
        {{"factoryType", name},
         {"FactoryAbGemSettings",
          {{{"gemToUnlockPrice", 1}, {"factoryUpgradesGemData", {{{"requiredGems", 2}}}}}}}});
    placements.push_back({{"factoryType", name}, {"factoryPlacement", f + 3}});
  }
  t["factoryAbSettings"] = unit;
  t["factoryAbGemSettings"] = gems;
  json placement = {{"factoryAbPlacementSettings", placements}, {"shopUnlocksAt", 5}};
  t["abPlacementSettings"] = {placement, placement};
  t["shopUnlockAtWithoutWorker"] = 4;
  json costs = json::array();
  json steps = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  json variant = {{"bucketUpgradeCosts", steps}};
  for (int u = 0; u < 6; ++u)
    costs.push_back({{"type", std::string(game::GameEnums::Name(static_cast<UpgradeType>(u)))},
                     {"harvesterUpgradeCosts", {variant, variant, variant}}});
  t["abHarvesterUpgradeCosts"] = costs;
  t["fuelTimeProgressions"] = {{{"fuelInLevels", {30.0}}}};
  t["workerAbTest"] = {{{"workerUnlockPrice", {100}},
                        {"workerUpgrades", {{{"upgradeList", {{{"price", 1}, {"power", 2}}}}}}}}};
  return t;
}

TEST(AbVariantTablesTest, TheSmallestValidFileLoads) {
  json t = ValidTables();
  AbVariantTables loaded = game::LoadAbVariantTables(engine::JsonField(t, "ab.json"));
  EXPECT_EQ(loaded.factoryAbSettings[4].factoryType, FactoryType::Cotton);
  EXPECT_EQ(
      loaded.factoryAbSettings[0].FactoryAbSettings[0].factoryUpgradesData[0].pricePerUnitIncrement,
      1);
  EXPECT_EQ(
      loaded.factoryAbGemSettings[0].FactoryAbGemSettings[0].factoryUpgradesGemData[0].requiredGems,
      2);
  EXPECT_EQ(loaded.abHarvesterUpgradeCosts[5].type, UpgradeType::TruckSpeed);
  EXPECT_EQ(loaded.workerAbTest[0].workerUpgrades[0].upgradeList[0].power, 2);
}

struct Damage {
  const char* name;
  void (*apply)(json&);
  const char* message;  // what the error must say, after the file name
};

void PrintTo(const Damage& d, std::ostream* out) { *out << d.name; }

class DamagedTablesTest : public testing::TestWithParam<Damage> {};

TEST_P(DamagedTablesTest, IsRefusedNamingFileAndField) {
  json t = ValidTables();
  GetParam().apply(t);
  try {
    game::LoadAbVariantTables(engine::JsonField(t, "ab.json"));
    FAIL() << "loaded";
  } catch (const engine::ResourceError& e) {
    EXPECT_NE(std::string(e.what()).find(std::string("ab.json: ") + GetParam().message),
              std::string::npos)
        << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedTablesTest,
    testing::Values(
        Damage{"MissingTable", [](json& t) { t.erase("economyAbTesting"); },
               "economyAbTesting: missing"},
        Damage{"WrongKind", [](json& t) { t["shopUnlockAtWithoutWorker"] = "four"; },
               "shopUnlockAtWithoutWorker: expected a whole number"},
        Damage{"UnknownCrop",
               [](json& t) { t["economyAbTesting"][0]["cropsEconomies"][0]["cropType"] = "Kale"; },
               "economyAbTesting[0].cropsEconomies[0].cropType: 'Kale' is not a CropType"},
        Damage{"CropAsNumber",
               [](json& t) { t["economyAbTesting"][0]["cropsEconomies"][0]["cropType"] = 1; },
               "economyAbTesting[0].cropsEconomies[0].cropType: expected a CropType name"},
        Damage{
            "ShortCosts",
            [](json& t) {
              t["abHarvesterUpgradeCosts"][2]["harvesterUpgradeCosts"][1]["bucketUpgradeCosts"] = {
                  1, 2};
            },
            "abHarvesterUpgradeCosts[2].harvesterUpgradeCosts[1].bucketUpgradeCosts: needs at "
            "least 10"},
        Damage{"NoVariantForDefaultCost",
               [](json& t) { t["abHarvesterUpgradeCosts"][0]["harvesterUpgradeCosts"].erase(2); },
               "abHarvesterUpgradeCosts[0].harvesterUpgradeCosts: needs an entry at index 2"},
        Damage{"NoVariantForDefaultPlacement", [](json& t) { t["abPlacementSettings"].erase(1); },
               "abPlacementSettings: needs an entry at index 1"},
        Damage{"MissingFactoryType", [](json& t) { t["factoryAbSettings"].erase(3); },
               "factoryAbSettings: no entry for factory type PineappleJuice"},
        Damage{"MissingPlacedFactory",
               [](json& t) { t["abPlacementSettings"][0]["factoryAbPlacementSettings"].erase(0); },
               "abPlacementSettings[0].factoryAbPlacementSettings: no entry for factory type "
               "TomatoKetchup"},
        Damage{"MissingUpgradeType", [](json& t) { t["abHarvesterUpgradeCosts"].erase(4); },
               "abHarvesterUpgradeCosts: no entry for upgrade type StorageCapacity"},
        Damage{"FewDifficultyFactors",
               [](json& t) {
                 t["difficultyProgressions"][0]["difficultyProgressionCropWise"] = {1.0};
               },
               "difficultyProgressions[0].difficultyProgressionCropWise: needs at least 16"},
        Damage{"EmptyFuelList",
               [](json& t) { t["fuelTimeProgressions"][0]["fuelInLevels"] = json::array(); },
               "fuelTimeProgressions[0].fuelInLevels: needs at least 1"},
        Damage{"TableNotAList", [](json& t) { t["workerAbTest"] = json::object(); },
               "workerAbTest: expected an array"}),
    test::ByCaseName());

TEST(AbVariantTablesTest, ABadResourceFileIsNamedByItsPath) {
  engine::TempDir dir;
  std::filesystem::create_directories(dir.path() + "/config");
  json t = ValidTables();
  t["fuelTimeProgressions"][0]["fuelInLevels"][0] = "long";
  std::ofstream(dir.path() + "/config/ab_variants.json") << t.dump();
  std::string previous = engine::Resources::Root();
  engine::Resources::SetRoot(dir.path());
  try {
    game::LoadAbVariantTables();
    ADD_FAILURE() << "loaded";
  } catch (const engine::ResourceError& e) {
    EXPECT_NE(std::string(e.what()).find(
                  dir.path() + "/config/ab_variants.json: fuelTimeProgressions[0].fuelInLevels[0]: "
                               "expected a number"),
              std::string::npos)
        << e.what();
  }
  engine::Resources::SetRoot(previous);
}

}  // namespace

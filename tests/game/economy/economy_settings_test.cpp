// The economy's scene values file: the shipped one is complete and sensible,
// a damaged one is refused naming the file and the field.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/JsonField.h"
#include "engine/scene/Resources.h"
#include "game/model/EconomySettings.h"
#include "support/ParamName.h"

namespace {

using nlohmann::json;

// Prices must rise strictly from level to level, while two neighbouring levels may share a power.
// The constants 350 and 7 are the ones the price tests calculate with, so retuning the shipped
// file means revisiting those figures too.
TEST(EconomySettingsTest, ShippedSettingsHaveTenRisingLevelsPerUpgradeLine) {
  game::EconomySettings s = game::LoadEconomySettings();
  EXPECT_GT(s.initialCoins, 0);
  EXPECT_GE(s.timeForExtraSell.size(), 3u);
  EXPECT_EQ(s.priceChangePerUpgrade, 350);
  EXPECT_EQ(s.cropEconomyTierMultiplier, 7);
  for (const auto* list :
       {&s.rotationSpeedUpgrades, &s.numberOfRingsUpgrades, &s.numberOfSpikesPerRingUpgrades,
        &s.radiusOfHeadUpgrades, &s.storageCapacityUpgrades, &s.truckSpeedUpgrades}) {
    // An assertion that ends the test, since the loop below indexes the list.
    ASSERT_GE(list->size(), 10u);
    for (size_t k = 1; k < list->size(); ++k) {
      EXPECT_GT((*list)[k].price, (*list)[k - 1].price);
      EXPECT_GE((*list)[k].power, (*list)[k - 1].power);
    }
  }
  ASSERT_EQ(s.workerUpgrades.size(), s.workerUnlockPrice.size()) << "one upgrade list per worker";
}

// The smallest settings these tests need the loader to accept. Each upgrade line has exactly ten
// levels, the minimum, so erasing one is enough to be refused. The formula constants are left out,
// which makes every load of this object rely on their defaults.
json ValidSettings() {
  json levels = json::array();
  for (int k = 0; k < 10; ++k) levels.push_back({{"price", 10 + k}, {"power", 1}});
  json s = {{"initialCoins", 5},
            {"initialGems", 1},
            {"coinsOnSecondStarAchieved", 2},
            {"workerUnlockPrice", {100}},
            {"workerUpgrades", {{{"upgradeList", {{{"price", 1}, {"power", 1}}}}}}},
            {"timeForExtraSell", {1, 2, 3}},
            {"gemsRequiredToEnableSecondarySellPointForEachLevel", 1},
            {"gemsRequiredToEnableRazorBladesEachLevel", 2},
            {"gemsRequiredToEnableMagnetEachLevel", 3}};
  for (const char* line :
       {"rotationSpeedUpgrades", "numberOfRingsUpgrades", "numberOfSpikesPerRingUpgrades",
        "radiusOfHeadUpgrades", "storageCapacityUpgrades", "truckSpeedUpgrades"})
    s[line] = levels;
  return s;
}

// Two constants are overridden and incrementInPowerFactor is left out, so it must come back as its
// default 10. The constants are thus optional, unlike the coins and gems.
TEST(EconomySettingsTest, TheFormulaConstantsMayBeTuned) {
  json s = ValidSettings();
  s["priceChangePerUpgrade"] = 200;
  s["incrementInBasePowerFactor"] = 3;
  game::EconomySettings loaded = game::LoadEconomySettings(engine::JsonField(s, "economy.json"));
  EXPECT_EQ(loaded.priceChangePerUpgrade, 200);
  EXPECT_EQ(loaded.incrementInBasePowerFactor, 3.0f);
  EXPECT_EQ(loaded.incrementInPowerFactor, 10);
  EXPECT_EQ(loaded.gemsRequiredToEnableMagnetEachLevel, 3);
}

// One way to break valid settings: apply edits the JSON in place, and message is the start of the
// text expected after the file name. The lambdas convert to a plain function pointer because they
// capture nothing.
struct Damage {
  const char* name;
  void (*apply)(json&);
  const char* message;
};

// GoogleTest finds this overload by argument type and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const Damage& d, std::ostream* out) { *out << d.name; }

class DamagedSettingsTest : public testing::TestWithParam<Damage> {};

// Each case starts from fresh valid settings, so the damage is the one reason to refuse them. The
// message must hold the file and the full path of the field, down to the index, as in
// "economy.json: radiusOfHeadUpgrades[4].power: missing".
TEST_P(DamagedSettingsTest, IsRefusedNamingFileAndField) {
  json s = ValidSettings();
  GetParam().apply(s);
  try {
    game::LoadEconomySettings(engine::JsonField(s, "economy.json"));
    // Reached when nothing was thrown; without it, a loader that accepts the damage would pass.
    FAIL() << "loaded";
  } catch (const engine::ResourceError& e) {
    EXPECT_NE(std::string(e.what()).find(std::string("economy.json: ") + GetParam().message),
              std::string::npos)
        << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedSettingsTest,
    testing::Values(
        Damage{"MissingCoins", [](json& s) { s.erase("initialCoins"); }, "initialCoins: missing"},
        Damage{"FractionalGems", [](json& s) { s["initialGems"] = 1.5; },
               "initialGems: expected a whole"},
        Damage{"NineLevels", [](json& s) { s["truckSpeedUpgrades"].erase(0); },
               "truckSpeedUpgrades: needs at least 10 upgrade levels"},
        Damage{"LevelWithoutPower", [](json& s) { s["radiusOfHeadUpgrades"][4].erase("power"); },
               "radiusOfHeadUpgrades[4].power: missing"},
        Damage{"TwoExtraSellTiers",
               [](json& s) {
                 // Two plain numbers in braces become a JSON array; a list of pairs that each
                 // begin with a string would become an object.
                 s["timeForExtraSell"] = {1, 2};
               },
               "timeForExtraSell: needs at least 3"},
        Damage{"TextualConstant", [](json& s) { s["priceChangePerUpgrade"] = "350"; },
               "priceChangePerUpgrade: expected a whole number"},
        Damage{"NoWorkers", [](json& s) { s["workerUpgrades"] = json::array(); },
               "workerUpgrades: needs at least 1 workers"}),
    test::ByCaseName());

}  // namespace

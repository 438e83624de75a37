// Price tables: the experiment variants taken at creation, crop rewards,
// the tier formula for the cutter upgrades and the crop tier scaling.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "game/economy/EconomyFixture.h"

namespace {

using game::EconomyManager;
using game::Upgrade;
using game::GameEnums::CropType;
using game::GameEnums::UpgradeType;
using test::EconomyFixture;

// The ceiling that prices and powers are expected to stop at in the saturation tests below.
constexpr int kMax = std::numeric_limits<int>::max();

// Each level starts at price 1 and power 1, so a level the formula failed to write shows up as a
// 1.
std::vector<Upgrade> TenLevels() { return std::vector<Upgrade>(10, Upgrade{1, 1}); }

class PricesTest : public EconomyFixture {};

TEST_F(PricesTest, CreationTakesTheSelectedCropAndUpgradeCostVariants) {
  EconomyManager* economy = CreateEconomy();
  ASSERT_EQ(economy->cropsEconomies.size(), 4u);
  EXPECT_EQ(economy->GetCroppPrice(CropType::Carrots), 10);
  // The manager works on its own copy of the rewards. If the setter reached through to the table,
  // 99 would leak into later economies built from the same variant.
  economy->SetCroppPrice(CropType::Carrots, 99);
  EXPECT_EQ(ab->GetEconomyCropsValues()[1].rewardAmount, 10)
      << "the variant table is never written";
  // Cost variant 2 of line u holds 3000 + 100u + k; the powers stay the scene's.
  for (int u = 0; u < 6; ++u) {
    const std::vector<Upgrade>& list = *economy->GetUpgradeCostData(static_cast<UpgradeType>(u));
    for (int k = 0; k < 10; ++k) {
      EXPECT_EQ(list[k].price, 3000 + 100 * u + k) << "line " << u << " level " << k;
      EXPECT_EQ(list[k].power, 2 + k);
    }
  }
}

// The first economy shows the scene's own unlock prices with the worker experiment off. The config
// is static, but an economy reads it when it is created, so the change needs a relaunch to show.
TEST_F(PricesTest, WorkerPricesComeFromTheVariantOnlyWhenWorkersAreOn) {
  EXPECT_EQ(CreateEconomy()->workerUnlockPrice, (std::vector<int>{11, 22}));
  game::AbTestingManager::AbConfig.ab_worker_system = 1;
  EconomyManager* economy = Relaunch();
  EXPECT_EQ(economy->workerUnlockPrice, (std::vector<int>{1000, 2000}));
  ASSERT_EQ(economy->workerUpgrades.size(), 1u);
  EXPECT_EQ(economy->workerUpgrades[0].upgradeList[1].price, 150);
}

// Addresses are compared, not contents: callers get a pointer to the manager's live list, so two
// lines with equal figures couldn't be mixed up unnoticed. The six types have the values 0 to 5,
// and 6, the first value past them, must give null.
TEST_F(PricesTest, UpgradeTypesMapToTheirLists) {
  EconomyManager* e = CreateEconomy();
  EXPECT_EQ(e->GetUpgradeCostData(UpgradeType::RotationSpeed), &e->rotationSpeedUpgrades);
  EXPECT_EQ(e->GetUpgradeCostData(UpgradeType::WheelSize), &e->radiusOfHeadUpgrades);
  EXPECT_EQ(e->GetUpgradeCostData(UpgradeType::NumberOfBlades), &e->numberOfSpikesPerRingUpgrades);
  EXPECT_EQ(e->GetUpgradeCostData(UpgradeType::NumberOfRings), &e->numberOfRingsUpgrades);
  EXPECT_EQ(e->GetUpgradeCostData(UpgradeType::StorageCapacity), &e->storageCapacityUpgrades);
  EXPECT_EQ(e->GetUpgradeCostData(UpgradeType::TruckSpeed), &e->truckSpeedUpgrades);
  EXPECT_EQ(e->GetUpgradeCostData(static_cast<UpgradeType>(6)), nullptr);
}

// The list holds YellowTulips twice to tell the two rules apart. Setting RedTulips writes 40 to
// entries 0 to 4, both yellow ones included, and leaves Wheat at 6. Setting YellowTulips then
// changes entry 1 to 7 and stops there, so entry 2 keeps its 40.
TEST_F(PricesTest, RedTulipsPriceAllFourTulipsOtherCropsOnlyTheirFirstEntry) {
  EconomyManager* e = CreateEconomy();
  e->cropsEconomies = {{CropType::RedTulips, 1},    {CropType::YellowTulips, 2},
                       {CropType::YellowTulips, 3}, {CropType::PinkTulips, 4},
                       {CropType::IndigoTulips, 5}, {CropType::Wheat, 6}};
  e->SetCroppPrice(CropType::RedTulips, 40);
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(e->cropsEconomies[i].rewardAmount, 40) << i;
  EXPECT_EQ(e->cropsEconomies[5].rewardAmount, 6);

  e->SetCroppPrice(CropType::YellowTulips, 7);
  EXPECT_EQ(e->cropsEconomies[1].rewardAmount, 7);
  EXPECT_EQ(e->cropsEconomies[2].rewardAmount, 40);
  EXPECT_EQ(e->cropsEconomies[0].rewardAmount, 40);
}

// A set for an unknown crop must not add an entry, which is why the size is compared with a copy
// taken before it. The RedTulips reward at the end shows that the lookup itself works and that the
// zeros come from the missing entry.
TEST_F(PricesTest, ACropWithoutAnEntryPaysNothingAndIgnoresASet) {
  EconomyManager* e = CreateEconomy();
  EXPECT_EQ(e->GetCroppPrice(CropType::Cotton), 0);
  EXPECT_EQ(e->ReturntRewardAmount(CropType::Cotton), 0);
  std::vector<game::CropsEconomy> before = e->cropsEconomies;
  e->SetCroppPrice(CropType::Cotton, 50);
  EXPECT_EQ(e->GetCroppPrice(CropType::Cotton), 0);
  EXPECT_EQ(e->cropsEconomies.size(), before.size());
  EXPECT_EQ(e->ReturntRewardAmount(CropType::RedTulips), 20);
}

TEST_F(PricesTest, AShortCostListLeavesTheRemainingLevelsAlone) {
  EconomyManager* e = CreateEconomy();
  // The capture has to exist before the call whose warning it should hold.
  engine::ScopedLogCapture log;
  // Three costs replace levels 0 to 2. Level 3 keeps the variant price 3000 + 500 + 3 = 3503
  // instead of dropping to zero or being read past the end of the short list.
  e->SetUpgradeCosts(UpgradeType::TruckSpeed, {1, 2, 3});
  EXPECT_EQ(e->truckSpeedUpgrades[2].price, 3);
  EXPECT_EQ(e->truckSpeedUpgrades[3].price, 3503);
  EXPECT_TRUE(log.Contains("3 costs for the 10 levels of TruckSpeed"));
}

// Prices rise by 350 more at each step: level 3 costs 1234 + 350 * 6 = 3334 and level 9 costs 1234
// + 350 * 45 = 16984. The powers are written out because their steps are uneven, with the last
// going from 20 to 22.
TEST_F(PricesTest, RecomputedListForBaseAndPowerFactor500) {
  EconomyManager* e = CreateEconomy();
  store->SetFloat("powerFactor", 500.0f);
  const int b = 1234;
  std::vector<Upgrade> list = TenLevels();
  e->UpdatePriceOfUpgrades(list, b);
  const int powers[] = {12, 13, 14, 15, 16, 17, 18, 19, 20, 22};
  for (int k = 0; k < 10; ++k) {
    EXPECT_EQ(list[k].price, b + 350 * k * (k + 1) / 2) << k;
    EXPECT_EQ(list[k].power, powers[k]) << k;
  }
  EXPECT_FALSE(store->HasKey("BasePowerFactorForTier")) << "tier 0 pins nothing";
}

TEST_F(PricesTest, UpgradeTierStartsTheNextTierAt80PercentOfTheLastPriceAndSavesIt) {
  EconomyManager* e = CreateEconomy();
  store->SetFloat("powerFactor", 500.0f);
  const int b = 1234;
  // The four cutter lines need formula prices first, since the last price of each one is what the
  // next tier's base is taken from.
  for (auto* list : {&e->numberOfRingsUpgrades, &e->numberOfSpikesPerRingUpgrades,
                     &e->rotationSpeedUpgrades, &e->radiusOfHeadUpgrades})
    e->UpdatePriceOfUpgrades(*list, b);
  // These last prices pin down the rounding: 0.8 * 1001 = 800.8 becomes 800 and 0.8 * 3 = 2.4
  // becomes 2, so the fraction is cut off.
  e->numberOfSpikesPerRingUpgrades.back().price = 1000;
  e->rotationSpeedUpgrades.back().price = 1001;
  e->radiusOfHeadUpgrades.back().price = 3;
  store->SetInt("UpgradeTier", 1);
  // Taken after the setup, so that the difference counts just the saves made by UpgradeTier.
  int saves = store->saveCount();
  e->UpgradeTier();

  // 0.8 * 16984 = 13587.2, cut to 13587. Level 2 of the new tier then costs 13587 + 3 * 350 =
  // 14637.
  const int rings = static_cast<int>(0.8 * (b + 45 * 350));
  EXPECT_EQ(e->BaseValueForRings(), rings);
  EXPECT_EQ(e->BaseValueForSpikes(), 800);
  EXPECT_EQ(e->BaseValueForRotationSpeed(), 800);
  EXPECT_EQ(e->BaseValueForRadius(), 2);
  EXPECT_EQ(store->saveCount(), saves + 1) << "the new tier's prices are durable with the tier";
  EXPECT_EQ(e->numberOfRingsUpgrades[0].price, rings);
  EXPECT_EQ(e->numberOfRingsUpgrades[2].price, rings + 3 * 350);
  EXPECT_EQ(e->radiusOfHeadUpgrades[0].price, 2);
  EXPECT_EQ(e->numberOfRingsUpgrades[0].power, 12);
  EXPECT_EQ(e->storageCapacityUpgrades[0].price, 3400) << "truck lines keep their variant prices";
  EXPECT_EQ(e->truckSpeedUpgrades[9].power, 11) << "and their scene powers";
}

// The tier's power factor is stored when the tier starts, and later launches rebuild from that
// value. With 500 the first power is 12 and with 900 it would be 22, so a rebuild from the current
// factor would fail at once. Three launches in a row also catch a value that drifts with each
// rebuild.
TEST_F(PricesTest, ARelaunchRebuildsTheTierFromItsOwnPowerFactorNotTodays) {
  EconomyManager* e = CreateEconomy();
  store->SetFloat("powerFactor", 500.0f);
  store->SetInt("UpgradeTier", 1);
  e->UpgradeTier();
  std::vector<Upgrade> rings = e->numberOfRingsUpgrades;
  // Levels bought since raise the power factor; a relaunch must not rescale the tier with it.
  store->SetFloat("powerFactor", 900.0f);
  for (int launch = 0; launch < 3; ++launch) {
    e = Relaunch();
    e->SetPricesofUpgrades();
    for (size_t k = 0; k < rings.size(); ++k) {
      EXPECT_EQ(e->numberOfRingsUpgrades[k].power, rings[k].power)
          << "launch " << launch << " level " << k;
      EXPECT_EQ(e->numberOfRingsUpgrades[k].price, rings[k].price);
    }
  }
  // The next tier grows with everything bought so far.
  e->UpgradeTier();
  EXPECT_EQ(e->numberOfRingsUpgrades[0].power, 22);
}

// The store holds a tier and a ring base but no pinned power factor. The first SetPricesofUpgrades
// takes the current 400, giving power 10, and writes it down. After that, raising the factor to
// 800 no longer moves the tier.
TEST_F(PricesTest, ATierSavedByAnOlderBuildIsPinnedAtItsFirstStart) {
  store->SetInt("UpgradeTier", 2);
  store->SetInt("BaseValueForRings", 5000);
  store->SetFloat("powerFactor", 400.0f);
  EconomyManager* e = CreateEconomy();
  e->SetPricesofUpgrades();
  EXPECT_EQ(e->numberOfRingsUpgrades[0].power, 10);
  EXPECT_EQ(e->numberOfRingsUpgrades[0].price, 5000);
  EXPECT_EQ(store->GetFloat("BasePowerFactorForTier", 0.0f), 400.0f);
  store->SetFloat("powerFactor", 800.0f);
  Relaunch()->SetPricesofUpgrades();
  // Read through the instance because e points to the manager from before the relaunch.
  EXPECT_EQ(game::EconomyManager::instance->numberOfRingsUpgrades[0].power, 10);
}

struct PowerCase {
  float powerFactor;
  int firstPower;
  int lastPower;
};

class ExtremePowerFactorTest : public EconomyFixture,
                               public testing::WithParamInterface<PowerCase> {};

// The factor is passed in directly rather than read from the store. Converting a float outside the
// int range is undefined in C++, so it has to be clamped first, and not-a-number must give 0. The
// base of kMax - 10 leaves no room for even the first step of 350.
TEST_P(ExtremePowerFactorTest, PowersStopAtTheIntLimitsInsteadOfOverflowing) {
  EconomyManager* e = CreateEconomy();
  std::vector<Upgrade> list = TenLevels();
  e->UpdatePriceOfUpgrades(list, kMax - 10, GetParam().powerFactor);
  EXPECT_EQ(list[0].power, GetParam().firstPower);
  EXPECT_EQ(list[9].power, GetParam().lastPower);
  EXPECT_EQ(list[9].price, kMax) << "prices saturate as well";
}

INSTANTIATE_TEST_SUITE_P(
    Table, ExtremePowerFactorTest,
    testing::Values(PowerCase{1e12f, kMax, kMax}, PowerCase{std::nanf(""), 0, 0},
                    PowerCase{-1e12f, std::numeric_limits<int>::min(),
                              std::numeric_limits<int>::min()}),
    [](const testing::TestParamInfo<PowerCase>& info) {
      // Not-a-number is tested first: it compares false with everything, so it would otherwise be
      // labelled huge_negative.
      float f = info.param.powerFactor;
      return std::string(std::isnan(f) ? "not_a_number" : f > 0.0f ? "huge" : "huge_negative");
    });

// The reward is the base reward times the tier times 7: Carrots at tier 2 give 10 * 2 * 7 = 140.
// Starting from the base and not from the current reward makes a second call harmless, lets tier 1
// bring Carrots back down to 70, and discards the 1000 set by hand.
TEST_F(PricesTest, CropTierScalesTheBaseRewardsSoRepeatingIsHarmless) {
  EconomyManager* e = CreateEconomy();
  store->SetInt("CropDifficultyTier", 2);
  e->SetCroppPrice(CropType::Wheat, 1000);  // a calibration made before the tier applies
  e->UpdateCropEconomiesAccordingToTier();
  e->UpdateCropEconomiesAccordingToTier();
  EXPECT_EQ(e->GetCroppPrice(CropType::Wheat), 70);
  EXPECT_EQ(e->GetCroppPrice(CropType::Carrots), 140);
  EXPECT_EQ(e->GetCroppPrice(CropType::YellowTulips), 294);
  store->SetInt("CropDifficultyTier", 1);
  e->UpdateCropEconomiesAccordingToTier();
  EXPECT_EQ(e->GetCroppPrice(CropType::Carrots), 70);
}

// Wheat keeping its 1000 shows that such a tier skips the calculation altogether; the reward is
// neither multiplied by zero nor reset to its base.
TEST_F(PricesTest, CropTierZeroOrBelowLeavesTheRewardsAsTheyAre) {
  EconomyManager* e = CreateEconomy();
  e->SetCroppPrice(CropType::Wheat, 1000);
  for (int tier : {0, -3}) {
    store->SetInt("CropDifficultyTier", tier);
    e->UpdateCropEconomiesAccordingToTier();
    EXPECT_EQ(e->GetCroppPrice(CropType::Wheat), 1000) << tier;
    EXPECT_EQ(e->GetCroppPrice(CropType::Carrots), 10) << tier;
  }
}

// Wheat would come to 5 * 100000000 * 7, beyond the int range. The following tier 3 gives 5 * 3 *
// 7 = 105, so the saturated reward has not become the new base.
TEST_F(PricesTest, AHugeCropTierSaturatesTheRewards) {
  EconomyManager* e = CreateEconomy();
  store->SetInt("CropDifficultyTier", 100000000);
  e->UpdateCropEconomiesAccordingToTier();
  EXPECT_EQ(e->GetCroppPrice(CropType::Wheat), kMax);
  store->SetInt("CropDifficultyTier", 3);
  e->UpdateCropEconomiesAccordingToTier();
  EXPECT_EQ(e->GetCroppPrice(CropType::Wheat), 105);
}

TEST_F(PricesTest, WithoutTheExperimentsManagerTheSceneValuesStay) {
  world.Destroy(&ab->gameObject());
  // A frame runs before the economy is created, so that the destroyed manager is gone when the
  // economy looks for it.
  world.Step(1.0f / 60.0f);
  engine::ScopedLogCapture log;
  EconomyManager* e = CreateEconomy();
  EXPECT_TRUE(e->cropsEconomies.empty());
  // 13 is a scene price; the variant prices start at 3000. Crop rewards have no scene fallback
  // here, hence the empty list above.
  EXPECT_EQ(e->rotationSpeedUpgrades[3].price, 13);
  EXPECT_TRUE(log.Contains("no AbTestingManager"));
}

}  // namespace

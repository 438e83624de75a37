// The upgrade manager's saved totals and levels: clamping of damaged levels,
// the bounded power factor, the tier colour, and a relaunch in the middle of
// a tier keeping the powers of the levels still to buy.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/economy/EconomyFixture.h"
#include "game/upgrades/UpgradeManager.h"

namespace test {
namespace {

using game::UpgradeManager;
using Type = game::GameEnums::UpgradeType;

// Runs the upgrade manager with the economy on a bare world, without a scene or a model. Create
// builds the two, and RelaunchAll replaces both while the store stays, which is how the tests tell
// saved values from values held in memory. Several tests write to the store directly to plant
// damaged values, then read them back through the manager.
class UpgradeManagerTest : public EconomyFixture {
 protected:
  // The economy is created before the manager, and one step runs so that both have started before
  // a test uses them.
  UpgradeManager* Create() {
    economy = CreateEconomy();
    um = world.CreateObject("UpgradeManager")->AddComponent<UpgradeManager>();
    world.Step(1.0f / 60.0f);
    return um;
  }
  // The game started again on the same store.
  void RelaunchAll() {
    // Both objects go and a step runs before the new pair is created. The member pointers are
    // replaced by Create, so pointers copied earlier are stale after this.
    world.Destroy(&um->gameObject());
    world.Destroy(&economy->gameObject());
    world.Step(1.0f / 60.0f);
    Create();
  }
  // Returns a copy, so a list taken before a tier change or relaunch keeps its old values for
  // comparison.
  std::vector<game::Upgrade> Cutter(Type t) { return *economy->GetUpgradeCostData(t); }

  game::EconomyManager* economy = nullptr;
  UpgradeManager* um = nullptr;
};

TEST_F(UpgradeManagerTest, StoredLevelsOutOfRangeReadAsTheNearestLevelOnceWithALogLine) {
  Create();
  std::vector<std::string> warnings;
  // The sink refers to the local list of warnings and has to be removed before the test ends.
  int sink = engine::Log::AddSink([&](engine::LogLevel level, const std::string& line) {
    if (level == engine::LogLevel::Warning) warnings.push_back(line);
  });
  const std::pair<int, int> cases[] = {{-3, 0}, {11, 10}, {999999, 10}, {7, 7}, {0, 0}, {10, 10}};
  std::string key(UpgradeManager::LevelKey(Type::NumberOfRings));
  for (auto [stored, read] : cases) {
    warnings.clear();
    store->SetInt(key, stored);
    EXPECT_EQ(um->CurrentLevel(Type::NumberOfRings), read) << stored;
    // The default of -1 is outside the valid range, so a key that was lost instead of corrected
    // would fail here.
    EXPECT_EQ(store->GetInt(key, -1), read) << "written back";
    EXPECT_EQ(warnings.size(), stored == read ? 0u : 1u) << stored;
    // The first read has already written the corrected level back, so a second read finds a valid
    // value and must stay quiet.
    um->CurrentLevel(Type::NumberOfRings);
    EXPECT_EQ(warnings.size(), stored == read ? 0u : 1u) << "logged once";
  }
  engine::Log::RemoveSink(sink);
}

TEST_F(UpgradeManagerTest, TheSixLinesKeepDistinctKeysAndFreshDefaults) {
  Create();
  std::vector<std::string> keys;
  for (int t = 0; t < 6; ++t) {
    keys.emplace_back(UpgradeManager::LevelKey(static_cast<Type>(t)));
    EXPECT_EQ(um->CurrentLevel(static_cast<Type>(t)), 0);
  }
  // std::unique finds equal neighbours only, so the keys are sorted first.
  std::sort(keys.begin(), keys.end());
  EXPECT_EQ(std::unique(keys.begin(), keys.end()), keys.end());
  EXPECT_FLOAT_EQ(um->powerFactor(), 100.0f);
  EXPECT_EQ(um->TierColor(), engine::Vec4(0.0f)) << "no colour stored";
  um->SetTierColor({1.0f, 0.5f, 0.2f, 1.0f});
  // The channels become two hex digits each: 1.0 gives FF, 0.5 gives 128 or 80, and 0.2 gives 51
  // or 33. Alpha is not stored and reads back as 1, and 128 / 255 is about 0.502, hence the
  // tolerance below.
  EXPECT_EQ(store->GetString("ColorKey", ""), "FF8033");
  engine::Vec4 back = um->TierColor();
  EXPECT_NEAR(back.y, 0.5f, 0.003f);
  EXPECT_EQ(back.w, 1.0f);
  store->SetString("ColorKey", "#zz");
  EXPECT_EQ(um->TierColor(), engine::Vec4(0.0f));
}

TEST_F(UpgradeManagerTest, ThePowerFactorStaysFiniteAndTheTierPowersInRange) {
  Create();
  // A second addition of the largest float would already overflow to infinity, so the sum has to
  // be bounded as it grows.
  for (int i = 0; i < 60; ++i) um->incrementPower.Raise(std::numeric_limits<float>::max());
  EXPECT_FLOAT_EQ(um->powerFactor(), UpgradeManager::kMaxPowerFactor);
  // Written straight to the store, past the setter, so the read itself has to cope with NaN.
  store->SetFloat("powerFactor", std::numeric_limits<float>::quiet_NaN());
  EXPECT_TRUE(std::isfinite(um->powerFactor()));
  um->SetPowerFactor(std::numeric_limits<float>::infinity());
  engine::Random random(3);
  um->RaiseTier(random);
  for (Type t : {Type::RotationSpeed, Type::NumberOfRings})
    for (const game::Upgrade& level : Cutter(t)) {
      EXPECT_GT(level.power, 0);
      EXPECT_LT(level.power, std::numeric_limits<int>::max());
    }
}

TEST_F(UpgradeManagerTest, ARelaunchMidTierKeepsThePowersOfTheLevelsStillToBuy) {
  Create();
  engine::Random random(7);
  um->RaiseTier(random);
  std::vector<game::Upgrade> atTierStart = Cutter(Type::NumberOfRings);
  // Buy four levels of the tier, as the screen does.
  for (int k = 0; k < 4; ++k)
    um->ApplyLevel(Type::NumberOfRings, atTierStart[static_cast<size_t>(k)]);
  // The purchases have moved the factor since the tier began. Powers worked out again from the
  // present factor would differ from those of the tier's start.
  EXPECT_GT(um->powerFactor(), 100.0f);
  // Several launches in a row show that an error does not build up from one to the next.
  for (int launch = 0; launch < 3; ++launch) {
    RelaunchAll();
    std::vector<game::Upgrade> now = Cutter(Type::NumberOfRings);
    ASSERT_EQ(now.size(), atTierStart.size());
    for (size_t k = 0; k < now.size(); ++k) {
      EXPECT_EQ(now[k].power, atTierStart[k].power) << "launch " << launch << " level " << k;
      EXPECT_EQ(now[k].price, atTierStart[k].price);
    }
  }
  EXPECT_EQ(um->CurrentLevel(Type::NumberOfRings), 4);
}

TEST_F(UpgradeManagerTest, ApplyLevelRaisesWhatTheLineAddsThenTheModelEvent) {
  Create();
  std::vector<std::string> order;
  um->incrementCapacity.Subscribe([&](int c) { order.push_back("capacity " + std::to_string(c)); });
  um->onUpgradeCalled.Subscribe([&](Type) { order.push_back("model"); });
  // The list is price then power, so 12 is what the capacity gains. The payment callback runs
  // after the gain and before the model event, so listeners to that event see a paid upgrade.
  EXPECT_TRUE(um->ApplyLevel(Type::StorageCapacity, {50, 12}, [&] { order.push_back("pay"); }));
  EXPECT_EQ(order, (std::vector<std::string>{"capacity 12", "pay", "model"}));
  EXPECT_EQ(um->storageCapacity(), 12);
  // At the cap ApplyLevel returns false and leaves the total as it was.
  um->SetCurrentLevel(Type::StorageCapacity, 10);
  EXPECT_FALSE(um->ApplyLevel(Type::StorageCapacity, {50, 12}));
  EXPECT_EQ(um->storageCapacity(), 12);
}

}  // namespace
}  // namespace test

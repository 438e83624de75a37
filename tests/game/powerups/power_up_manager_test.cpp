// Power-up state: starting and ending each kind, permanent packs that never
// end, the running-power-up query and the first infinite-power run's follow-up.
#include <gtest/gtest.h>

#include "game/core/GameCoreFixture.h"
#include "game/powerups/PowerUpManager.h"

namespace {

using game::PowerUpManager;
using Type = game::GameEnums::PowerUpType;

// Puts a PowerUpManager into a launched game and checks its three active flags, its events and its
// queries. A test writes the store entries it needs, calls Build, then moves time on with Seconds,
// since the delayed effects only show as the world steps. Some tests set the flags through
// OnPowerUpStarted and EndPowerUp; the query test writes them directly to reach every combination
// it wants.
class PowerUpManagerTest : public test::GameCoreFixture {
 protected:
  // Called by each test instead of from SetUp, so that a test can store its packs before the
  // manager exists.
  void Build() {
    Launch();
    powerUps = world.CreateObject("PowerUpManager")->AddComponent<PowerUpManager>();
    Frame();
  }
  PowerUpManager* powerUps = nullptr;
};

TEST_F(PowerUpManagerTest, PermanentPacksStartHalfASecondInAndNeverEnd) {
  store->SetInt("fm4q_infinite_capacity", 1);
  store->SetInt("fm4q_max_width", 1);
  int widthBegins = 0;
  PowerUpManager::OnHarvesterWidthPowerUpBegin.Subscribe(world.CreateObject("Listener"),
                                                         [&] { ++widthBegins; });
  Build();
  EXPECT_FALSE(powerUps->isInfiniteCapacityActive);
  Seconds(0.5f);
  EXPECT_TRUE(powerUps->isInfiniteCapacityActive);
  EXPECT_TRUE(powerUps->isFullLengthActive);
  EXPECT_EQ(widthBegins, 1);
  EXPECT_FALSE(powerUps->IsAnyPowerUpEnabled()) << "permanent ones are not time-limited";

  // With a pack stored, ending its power-up must change nothing, so both flags stay on.
  powerUps->EndPowerUp(Type::InfiniteCapacity);
  powerUps->EndPowerUp(Type::FullLengthHarvester);
  EXPECT_TRUE(powerUps->isInfiniteCapacityActive);
  EXPECT_TRUE(powerUps->isFullLengthActive);
}

TEST_F(PowerUpManagerTest, APackBoughtWhilePlayingStartsItsPowerUpAtOnce) {
  Build();
  Seconds(1.0f);
  gm->OnInfiniteCapacityBoosterPurchased();
  EXPECT_TRUE(powerUps->isInfiniteCapacityActive);
  EXPECT_FALSE(powerUps->isFullLengthActive);
}

TEST_F(PowerUpManagerTest, AnyPowerUpEnabledCountsOnlyTimeLimitedOnes) {
  Build();
  // A running capacity or width counts only while its own pack is absent. With capacity and width
  // running and only the capacity pack owned, width is still time-limited, so the answer is true.
  // Damage has no pack here and counts whenever it runs.
  struct Case {
    bool capacity, damage, width, permanentCapacity, permanentWidth, expected;
  } cases[] = {
      {false, false, false, false, false, false}, {false, true, false, false, false, true},
      {true, false, false, false, false, true},   {true, false, false, true, false, false},
      {false, false, true, false, true, false},   {true, false, true, true, true, false},
      {true, false, true, true, false, true},     {true, true, true, true, true, true},
  };
  for (const Case& c : cases) {
    store->SetInt("fm4q_infinite_capacity", c.permanentCapacity);
    store->SetInt("fm4q_max_width", c.permanentWidth);
    powerUps->isInfiniteCapacityActive = c.capacity;
    powerUps->isInfiniteDamageActive = c.damage;
    powerUps->isFullLengthActive = c.width;
    EXPECT_EQ(powerUps->IsAnyPowerUpEnabled(), c.expected)
        << c.capacity << c.damage << c.width << c.permanentCapacity << c.permanentWidth;
  }
}

TEST_F(PowerUpManagerTest, FirstInfinitePowerRunOnTheFirstLevelShowsTheCapacityTutorialOnce) {
  Build();
  int tutorials = 0;
  std::vector<Type> removed;
  game::UIManager::instance->OnShowCapacityBarTutorial.Subscribe([&] { ++tutorials; });
  PowerUpManager::DestroyPowerUp.Subscribe(&powerUps->gameObject(),
                                           [&](Type t) { removed.push_back(t); });

  powerUps->OnPowerUpStarted(Type::InfiniteDamage);
  EXPECT_TRUE(powerUps->isInfiniteDamageActive);
  powerUps->EndPowerUp(Type::InfiniteDamage);
  EXPECT_FALSE(powerUps->isInfiniteDamageActive);
  // Checked after both the start and the end, so the whole run raises the event exactly once.
  EXPECT_EQ(removed, std::vector<Type>{Type::FullLengthHarvester})
      << "a width pickup leaves the field";
  // The tutorial waits about three seconds after the end: none at 2.9 s, one by 3.1 s. The 3.5 s
  // wait after the second run is long enough for a repeat to show up.
  Seconds(2.9f);
  EXPECT_EQ(tutorials, 0);
  Seconds(0.2f);
  EXPECT_EQ(tutorials, 1);

  powerUps->OnPowerUpStarted(Type::InfiniteDamage);
  powerUps->EndPowerUp(Type::InfiniteDamage);
  Seconds(3.5f);
  EXPECT_EQ(tutorials, 1);
}

TEST_F(PowerUpManagerTest, MagnetBecomesEligibleAboveTheLooseItemCount) {
  Build();
  // The limit is exclusive: 3 loose items against a limit of 3 are not enough, 4 are. The decision
  // is taken again after each change of the count.
  powerUps->showMagnetAfterPickables = 3;
  gm->pickablesInField = 3;
  powerUps->DecideToShowMagnet();
  EXPECT_FALSE(powerUps->ShowMagnet());
  gm->pickablesInField = 4;
  powerUps->DecideToShowMagnet();
  EXPECT_TRUE(powerUps->ShowMagnet());
}

}  // namespace

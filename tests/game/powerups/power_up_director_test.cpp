// The director's rules: when which pickup is thrown, on the first level and
// after it, the quiet stretches, the razor blade that replaces every third
// infinite power, and a refused spawn that must hold nothing else back.
#include <gtest/gtest.h>

#include "game/gems/GemSpawnSystem.h"
#include "game/powerups/PowerUpsFixture.h"

namespace {

using Type = game::GameEnums::PowerUpType;

class PowerUpDirectorTest : public test::PowerUpsFixture {};

TEST_F(PowerUpDirectorTest, TheFirstLevelOffersInfinitePowerThenRotatesItsOffers) {
  LaunchPowerUps(0);
  Harvest(1.5f);  // slowed by the crops
  Seconds(5.0f);
  EXPECT_TRUE(thrown.empty()) << "grace time and gap first";
  Seconds(2.0f);
  ASSERT_EQ(thrown, std::vector<Type>{Type::InfiniteDamage});
  EXPECT_TRUE(ai->isSpawnedMaxDamage);

  // Taken after the tutorial's first sale: capacity is next, then width,
  // then infinite power again.
  ai->isFirstTimeSell = true;
  powerUps->OnPowerUpStarted(Type::InfiniteDamage);
  EXPECT_TRUE(ai->SpawnCapacityPowerUpInLevelOne);
  EXPECT_FALSE(ai->SpawnDamagePowerUpInLevelOne);
  powerUps->OnPowerUpStarted(Type::InfiniteCapacity);
  EXPECT_TRUE(ai->SpawnWidthPowerUpInLevelOne);
  powerUps->OnPowerUpStarted(Type::FullLengthHarvester);
  EXPECT_TRUE(ai->SpawnDamagePowerUpInLevelOne);
  EXPECT_FALSE(ai->SpawnWidthPowerUpInLevelOne);
}

TEST_F(PowerUpDirectorTest, QuietStretchesThrowNothing) {
  struct Case {
    const char* name;
    float mastery;
    bool gemsFlying;
    bool onPlatform;
    bool thrown;
  } cases[] = {
      {"open field", 0.3f, false, false, true},   {"mastery 0.55", 0.55f, false, false, false},
      {"mastery 0.8", 0.8f, false, false, false}, {"mastery 0.97", 0.97f, false, false, false},
      {"gems flying", 0.3f, true, false, false},  {"on the platform", 0.3f, false, true, false},
  };
  LaunchPowerUps(2);
  for (const Case& c : cases) {
    thrown.clear();
    ai->ResetTimers();
    ai->isSpawnedMaxDamage = false;
    store->SetInt("InfiniteDamageSpawnedTimes", 0);
    gm->hooks.hud.masteryBarFillAmount = [&] { return c.mastery; };
    gems->showingAnimationSequence = c.gemsFlying;
    powerUps->SetShowMagnet(true);
    Harvest(1.5f);
    gm->harvesterOnPlatform = c.onPlatform;
    Seconds(12.0f);
    EXPECT_EQ(!thrown.empty(), c.thrown) << c.name;
  }
}

TEST_F(PowerUpDirectorTest, EveryThirdInfinitePowerIsARazorBladeAndARefusalCountsNothing) {
  LaunchPowerUps(2);
  Harvest(1.5f);
  auto spawnOne = [&] {
    thrown.clear();
    ai->timePassedSinceEnteringLevel = 100.0f;
    ai->timePassedSinceLastPowerUpSpawned = 100.0f;
    ai->infiniteDamageTimer = 100.0f;
    Frame();
    // The pickup leaves the field again.
    ai->OnPowerupDestroyed(Type::InfiniteDamage);
    ai->OnPowerupDestroyed(Type::RazorBlade);
    return thrown;
  };
  EXPECT_EQ(spawnOne(), std::vector<Type>{Type::InfiniteDamage});
  EXPECT_EQ(spawnOne(), std::vector<Type>{Type::InfiniteDamage});
  EXPECT_EQ(store->GetInt("InfiniteDamageSpawnedTimes", -1), 2);

  // The blade is refused while an infinite-power pickup is out: the count
  // stays put, frame after frame.
  thrown.clear();
  ai->isSpawnedMaxDamage = true;
  ai->timePassedSinceLastPowerUpSpawned = 100.0f;
  ai->infiniteDamageTimer = 100.0f;
  Seconds(1.0f);
  EXPECT_TRUE(thrown.empty());
  EXPECT_EQ(store->GetInt("InfiniteDamageSpawnedTimes", -1), 2);
  ai->isSpawnedMaxDamage = false;

  EXPECT_EQ(spawnOne(), std::vector<Type>{Type::RazorBlade});
  EXPECT_EQ(store->GetInt("InfiniteDamageSpawnedTimes", -1), 0);
  EXPECT_EQ(spawnOne(), std::vector<Type>{Type::InfiniteDamage});
}

TEST_F(PowerUpDirectorTest, AMagnetThatCannotBeThrownHoldsNoOtherPickupBack) {
  LaunchPowerUps(2);
  Harvest(1.5f);
  powerUps->SetShowMagnet(true);
  ai->magnetTimer = 30.0f;
  ai->isSpawnedMagnet = true;  // one is lying in the field already
  ai->timePassedSinceEnteringLevel = 100.0f;
  ai->timePassedSinceLastPowerUpSpawned = 100.0f;
  ai->infiniteDamageTimer = 100.0f;
  Frame();
  EXPECT_EQ(thrown, std::vector<Type>{Type::InfiniteDamage});

  // Once the field is clear of it the magnet comes, and ends the step.
  thrown.clear();
  ai->OnPowerupDestroyed(Type::Magnet);
  ai->OnPowerupDestroyed(Type::InfiniteDamage);
  ai->timePassedSinceLastPowerUpSpawned = 100.0f;
  ai->infiniteDamageTimer = 100.0f;
  Frame();
  EXPECT_EQ(thrown, std::vector<Type>{Type::Magnet});
  EXPECT_FALSE(powerUps->ShowMagnet());
}

TEST_F(PowerUpDirectorTest, FastHarvestingEarnsTheFullWidthAndLevelEndsResetTheTimers) {
  LaunchPowerUps(2);
  Harvest(5.0f);  // open crops: not slowed
  Seconds(12.0f);
  EXPECT_EQ(thrown, std::vector<Type>{Type::FullLengthHarvester});
  Seconds(2.0f);
  gm->pickablesInField = 9;
  gm->OnLevelSuccess.Raise();
  EXPECT_EQ(ai->timePassedSinceLastPowerUpSpawned, 0.0f);
  EXPECT_EQ(ai->timePassedSinceEnteringLevel, 0.0f);
  EXPECT_EQ(ai->fullLengthPowerupTimer, 0.0f);
  EXPECT_EQ(gm->pickablesInField, 0);
}

}  // namespace

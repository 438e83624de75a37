// The pickup in the field: where it lands, what it offers when it lands,
// and every way it leaves (on the platform at once, after its display time,
// with the end of infinite power for a full-length pickup).
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/time/Tween.h"
#include "engine/time/TweenManager.h"
#include "game/powerups/PowerUpsFixture.h"

namespace {

using Type = game::GameEnums::PowerUpType;

// Spawns real pickups through the PowerUpManager and follows them by stepping time. The two hooks
// set in SetUp stand in for the panel: one records each offered type, the other counts how often
// the side buttons are asked to slide in. Whether a pickup still exists is found by looking it up
// by name, and the store shows whether its type counts as met.
class PowerUpPickupTest : public test::PowerUpsFixture {
 protected:
  void SetUp() override {
    LaunchPowerUps(2, /*realPickups=*/true);
    gm->hooks.powerUps.showPowerUpPanel = [this](Type t) { offered.push_back(t); };
    gm->hooks.powerUps.moveButtonsOnScreen = [this] { ++buttonsShown; };
  }
  // Looked up afresh each time, because a pointer kept from the spawn would dangle once the pickup
  // is destroyed.
  engine::GameObject* Pickup() { return world.Find("Pickup"); }

  std::vector<Type> offered;
  int buttonsShown = 0;
};

TEST_F(PowerUpPickupTest, LandsAheadOrBehindAndNeverBelowZeroZ) {
  struct Case {
    const char* name;
    engine::Vec3 at;
    float yaw;
    bool boundary;
    // From z = 10 the pickup lands 3.5 to 5 units ahead, or 0.5 to 2 behind when a boundary is
    // ahead. Facing backwards from z = 0.5 it would land at -3 or lower, so the result is held at
    // exactly 1.
    float minZ, maxZ;
  } cases[] = {
      {"ahead", {0.0f, 0.0f, 10.0f}, 0.0f, false, 13.5f, 15.0f},
      {"boundary ahead", {0.0f, 0.0f, 10.0f}, 0.0f, true, 8.0f, 9.5f},
      {"would land below zero", {0.0f, 0.0f, 0.5f}, 180.0f, false, 1.0f, 1.0f},
  };
  gm->harvesterOnPlatform = false;
  for (const Case& c : cases) {
    harvester->transform().SetPosition(c.at);
    harvester->transform().SetRotation(engine::EulerToQuat({0.0f, c.yaw, 0.0f}));
    powerUps->SetBoundaryAhead(c.boundary);
    auto* pickup = powerUps->SpawnPower(Type::Magnet)->GetComponent<game::PowerUp>();
    // The landing point may differ from call to call within its range, so the bounds are checked
    // on repeated calls.
    for (int i = 0; i < 20; ++i) {
      engine::Vec3 l = pickup->LandingPoint(c.at);
      EXPECT_GE(l.z, c.minZ) << c.name;
      EXPECT_LE(l.z, c.maxZ) << c.name;
      EXPECT_LE(std::abs(l.x - c.at.x), 0.5f) << c.name;
    }
  }
}

TEST_F(PowerUpPickupTest, OnThePlatformItLeavesAtOnceAndCountsAsMet) {
  gm->harvesterOnPlatform = true;
  powerUps->SpawnPower(Type::InfiniteCapacity);
  ASSERT_NE(Pickup(), nullptr);
  Seconds(1.4f);
  EXPECT_EQ(Pickup(), nullptr);
  EXPECT_TRUE(offered.empty());
  EXPECT_EQ(store->GetInt("InfiniteCapacity", 0), 1);
}

TEST_F(PowerUpPickupTest, InTheFieldItOffersItselfUntilItsDisplayTimeIsOver) {
  gm->harvesterOnPlatform = false;
  powerUps->powerUpDisplayTime = 3.0f;
  // Set by hand, so the last check can show that the leaving pickup clears it.
  ai->isSpawnedFullLength = true;
  powerUps->SpawnPower(Type::FullLengthHarvester);
  Seconds(0.5f);
  EXPECT_TRUE(offered.empty()) << "still in the air";
  Seconds(0.5f);
  ASSERT_EQ(offered, std::vector<Type>{Type::FullLengthHarvester});
  // Being offered does not yet count as met; the entry becomes 1 only when the pickup leaves.
  EXPECT_EQ(store->GetInt("FullLengthHarvester", 0), 0);
  Seconds(3.5f);  // the display time, then it shrinks away
  EXPECT_EQ(Pickup(), nullptr);
  EXPECT_EQ(store->GetInt("FullLengthHarvester", 0), 1);
  EXPECT_EQ(buttonsShown, 1) << "the side buttons slide in";
  EXPECT_FALSE(ai->isSpawnedFullLength);
}

TEST_F(PowerUpPickupTest, TheEndOfInfinitePowerTakesAFullLengthPickupAway) {
  gm->harvesterOnPlatform = false;
  powerUps->SpawnPower(Type::FullLengthHarvester);
  Seconds(1.0f);
  powerUps->OnPowerUpStarted(Type::InfiniteDamage);
  // Ending infinite power raises DestroyPowerUp for the full-length type, and the pickup reacts to
  // that.
  powerUps->EndPowerUp(Type::InfiniteDamage);
  Seconds(0.5f);
  EXPECT_EQ(Pickup(), nullptr);

  // A level change that cancels its shrink does not leave it lying there.
  powerUps->SpawnPower(Type::FullLengthHarvester);
  Seconds(1.0f);
  game::PowerUpManager::DestroyPowerUp.Raise(Type::FullLengthHarvester);
  // One frame lets the shrink begin before its tween is cancelled. The pickup must still be
  // destroyed without the tween finishing.
  Frame();
  engine::Tween::Of(world).CancelAll();
  Seconds(0.5f);
  EXPECT_EQ(Pickup(), nullptr);
}

}  // namespace

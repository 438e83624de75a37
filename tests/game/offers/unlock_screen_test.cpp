// The unlock screens: the garage and the farmers, what they hold while they
// show, and one confirmation per showing.
#include <gtest/gtest.h>

#include "game/offers/OffersFixture.h"

namespace {

using game::GameEnums::BuildingType;

// Shows the garage and farmer unlock screens through the game manager and confirms them with the
// same click handler. Build swaps the player and worker hooks for recorders, so the tests see
// movement being held and released, and how many farmers were unlocked, without a player or
// workers present.
class UnlockScreenTest : public test::OffersFixture {
 protected:
  // The hooks are set after LaunchOffers, which provides the game manager they hang on.
  void Build() {
    LaunchOffers(3);
    gm->hooks.player.toggleMovement = [this](bool on) { movement.push_back(on); };
    gm->hooks.workers.unlockLevelAchieved = [this] { ++workerUnlocks; };
  }
  std::vector<bool> movement;
  int workerUnlocks = 0;
};

TEST_F(UnlockScreenTest, TheGarageScreenHoldsTheGameUntilConfirmed) {
  Build();
  gm->ShowShopUnlockPanel();
  EXPECT_TRUE(unlock->IsShowing());
  EXPECT_EQ(unlock->unlockText->text(), "Garage Unlocked");
  EXPECT_TRUE(unlock->topImage->gameObject().activeSelf());
  EXPECT_FALSE(gm->GetGameplayPanel()->activeSelf());
  // A single false: movement is stopped once and not released before the confirmation.
  EXPECT_EQ(movement, std::vector<bool>{false});
  Seconds(1.1f);
  EXPECT_TRUE(unlock->background->activeSelf());
  unlock->OnUnlockShopClicked();
  Seconds(0.3f);
  EXPECT_FALSE(unlock->IsShowing());
  EXPECT_TRUE(gm->GetGameplayPanel()->activeSelf());
  EXPECT_EQ(movement, (std::vector<bool>{false, true}));
}

TEST_F(UnlockScreenTest, TheFarmerScreenConfirmsOncePerShowing) {
  Build();
  // Must be set before the screen is asked for, as it is refused while the worker system is off.
  game::AbTestingManager::AbConfig.ab_worker_system = 1;
  unlock->hooks.workerUnlockedAt = [](int) { return 1; };
  gm->ShowWorkerUnlockPanel();
  EXPECT_EQ(unlock->unlockText->text(), "Add second farmer!");
  EXPECT_FALSE(unlock->topImage->gameObject().activeSelf());
  unlock->OnUnlockShopClicked();
  unlock->OnUnlockShopClicked();
  Seconds(0.3f);
  // Two taps came while the screen was closing and this one comes after it, yet one farmer is
  // unlocked.
  unlock->OnUnlockShopClicked();
  EXPECT_EQ(workerUnlocks, 1);
  // The setting is static and outlives the fixture, so it is put back for the tests that follow.
  game::AbTestingManager::AbConfig.ab_worker_system = 0;
}

TEST_F(UnlockScreenTest, NoFarmerScreenWhileWorkersAreOff) {
  Build();
  game::AbTestingManager::AbConfig.ab_worker_system = 0;
  gm->ShowWorkerUnlockPanel();
  EXPECT_FALSE(unlock->IsShowing());
  // The refusal must come before the player is touched, or movement would stay held with no screen
  // to release it.
  EXPECT_TRUE(movement.empty());
}

}  // namespace

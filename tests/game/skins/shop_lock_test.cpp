// The skin shop's lock: which launches find it open, the level that opens it,
// the first-start selections and the building's change during the unlock show.
#include <gtest/gtest.h>

#include "game/core/GameCoreFixture.h"
#include "game/harvester/CameraManager.h"
#include "game/harvester/FollowCamera.h"
#include "game/skins/HarvesterModificationManager.h"

namespace {

using game::HarvesterModificationManager;

// The tests work relative to the unlock level that the game's own settings give, so changing that
// setting does not break them.
class ShopLockTest : public test::GameCoreFixture {
 protected:
  void Build(int levelExcludingBonus) {
    // Both counters are saved before Launch, because the shop decides whether it is open from the
    // level found at start-up.
    store->SetInt("Level", levelExcludingBonus);
    store->SetInt("LevelExcludingBonus", levelExcludingBonus);
    Launch();
    shop = world.CreateObject("Shop")->AddComponent<HarvesterModificationManager>();
    shop->shopLocked = world.CreateObject("Locked");
    // Each mesh is a child of its look, so the show can scale the mesh while the look itself is
    // switched on or off.
    shop->shopLockedMesh = world.CreateObject("LockedMesh", &shop->shopLocked->transform());
    shop->shopUnlocked = world.CreateObject("Unlocked");
    shop->shopUnlockedMesh = world.CreateObject("UnlockedMesh", &shop->shopUnlocked->transform());
    Frame();
    unlockLevel = ab->GetShopPlacementLevel();
  }
  HarvesterModificationManager* shop = nullptr;
  int unlockLevel = 0;
};

TEST_F(ShopLockTest, OpenOnlyOnLaunchesPastTheUnlockLevel) {
  Build(0);
  // The checks below use unlockLevel - 1, and a launch at level 0 must count as locked, so the
  // level has to be above zero.
  ASSERT_GT(unlockLevel, 0);
  EXPECT_EQ(shop->unlockShopAtLevel, unlockLevel);
  EXPECT_FALSE(shop->isShopUnlocked);
  EXPECT_TRUE(shop->shopLocked->activeSelf());
  EXPECT_FALSE(shop->shopUnlocked->activeSelf());
  EXPECT_EQ(store->GetInt("Default", 0), 1);
  EXPECT_EQ(store->GetString("current_skin_select", ""), "Default");
  EXPECT_EQ(store->GetString("current_accessory_select", ""), "Default");

  // The check also changes state: one level short leaves the shop locked, while reaching the level
  // exactly returns true and sets isShopUnlocked.
  EXPECT_FALSE(shop->CheckIfShopUnlocked(unlockLevel - 1));
  EXPECT_FALSE(shop->isShopUnlocked);
  EXPECT_TRUE(shop->CheckIfShopUnlocked(unlockLevel));
  EXPECT_TRUE(shop->isShopUnlocked);
}

TEST_F(ShopLockTest, ALaunchPastTheUnlockLevelFindsItOpenAndKeepsTheSelection) {
  // Saved before Build, since the first-start selections are written during it. With "Default"
  // already at 1 they are skipped and "Red" survives.
  store->SetInt("Default", 1);
  store->SetString("current_skin_select", "Red");
  Build(ab->GetShopPlacementLevel() + 1);
  EXPECT_TRUE(shop->isShopUnlocked);
  EXPECT_FALSE(shop->shopLocked->activeSelf());
  EXPECT_TRUE(shop->shopUnlocked->activeSelf());
  EXPECT_EQ(store->GetString("current_skin_select", ""), "Red");
}

TEST_F(ShopLockTest, TheUnlockShowSwapsTheLooksWhileTheCameraLooksOn) {
  Build(0);
  auto* camera = world.CreateObject("Camera");
  auto* follow = camera->AddComponent<game::FollowCamera>();
  camera->AddComponent<engine::Camera>();
  camera->AddComponent<game::CameraManager>()->camera = camera->GetComponent<engine::Camera>();
  // The height of 9 is what the test looks for later to tell that the camera has arrived.
  shop->unlockCameraData.position = engine::Vec3(1.0f, 9.0f, -30.0f);
  Frame();
  // Following has to be on beforehand, or the show switching it off could not be seen.
  follow->StartFollowing();

  shop->OnUnlockLevelAchieved();
  EXPECT_FALSE(follow->startFollowing);
  // The waits add up: at 1.2 seconds the camera has arrived and the locked mesh is shrinking, at
  // 1.7 the looks have swapped, at 2.1 the camera follows again, and at 2.3 the new mesh is nearly
  // full size.
  Seconds(1.2f);
  EXPECT_NEAR(camera->transform().position().y, 9.0f, 0.01f);
  EXPECT_TRUE(shop->shopLocked->activeSelf()) << "the locked look shrinks first";
  EXPECT_LT(shop->shopLockedMesh->transform().localScale().x, 1.0f);
  Seconds(0.5f);
  EXPECT_FALSE(shop->shopLocked->activeSelf());
  EXPECT_TRUE(shop->shopUnlocked->activeSelf());
  Seconds(0.4f);
  EXPECT_TRUE(follow->startFollowing) << "the camera follows again a second after the shrink began";
  Seconds(0.2f);
  EXPECT_GT(shop->shopUnlockedMesh->transform().localScale().x, 0.95f);
}

TEST_F(ShopLockTest, WinningIntoTheUnlockLevelOpensTheShopAndShowsItsPanel) {
  Build(0);
  gm->shopUnlockPanel = Screen("ShopUnlockPanel", *canvas);
  // One level short, so this single win crosses the threshold and the shop opens without a new
  // launch.
  gm->SetLevelNumberExcludingBonus(unlockLevel - 1);
  EndLevel(true);
  RunLevelChange();
  EXPECT_EQ(gm->LevelNumberExcludingBonus(), unlockLevel);
  EXPECT_TRUE(shop->isShopUnlocked);
  EXPECT_TRUE(gm->shopUnlockPanel->activeSelf());
}

}  // namespace

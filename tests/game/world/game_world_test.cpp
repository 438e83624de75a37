// The game scene as the app loads it: built headless, stepped a few hundred
// frames, with level 0 in the field and every reference of the game manager
// in place.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/VirtualJoystick.h"
#include "game/core/GameManager.h"
#include "game/core/LevelController.h"
#include "game/core/LevelData.h"
#include "game/economy/EconomyManager.h"
#include "game/harvester/CoinSpawnManager.h"
#include "game/hub/UIManager.h"
#include "game/mastery/MasteryManager.h"
#include "game/offers/IAPManager.h"
#include "game/services/AbTestingManager.h"
#include "game/skins/HarvesterModificationManager.h"
#include "game/tutorial/FTUEManager.h"
#include "game/world/GameScenes.h"

namespace {

// Unlike a fixture that loads at once, this one only registers the scenes. Each test can then
// write saved values to the store first, because the scene takes its starting state from them
// during the load.
class GameWorldTest : public testing::Test {
 protected:
  GameWorldTest() {
    game::AbTestingManager::ResetRunState();
    world.SetStore(std::make_unique<engine::MemoryStore>());
    game::RegisterGameScenes(world);
  }
  ~GameWorldTest() override { game::AbTestingManager::ResetRunState(); }

  // Declared before the world, so it is built first and destroyed last, and its lifetime covers
  // everything the world does.
  engine::ScopedLogCapture log;
  engine::World world;
};

TEST_F(GameWorldTest, NewGameSceneRunsWithLevelZeroInTheField) {
  world.scenes().LoadScene(game::kGameScene);
  // Five simulated seconds, enough for the load, the Start calls and any error that shows up only
  // after some frames.
  world.RunFrames(300, 1.0f / 60.0f);
  game::GameManager* gm = game::GameManager::Instance;
  // The checks on singletons are ASSERTs because the lines below dereference them; a missing one
  // ends the test instead of crashing it.
  ASSERT_NE(gm, nullptr);
  ASSERT_NE(game::EconomyManager::instance, nullptr);
  ASSERT_NE(game::UIManager::instance, nullptr);
  ASSERT_NE(game::IAPManager::instance, nullptr);
  EXPECT_GT(game::IAPManager::instance->rewardForFirstCoinBundle, 0);

  game::LevelController* controller = gm->GetLevelController();
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(controller->GetCurrentLevel(), 0);
  ASSERT_NE(gm->GetCurrLevelData(), nullptr);
  EXPECT_FLOAT_EQ(controller->GetCurrentLevelObject()->transform().position().x, 0.0f);
  engine::Vec3 harvester = gm->GetPlayerController()->transform().position();
  // A new game starts in the field at z -2, ahead of the platform, where a returning player starts
  // at z -18.
  EXPECT_FLOAT_EQ(harvester.z, -2.0f);
  EXPECT_FALSE(gm->harvesterOnPlatform);

  // These objects are looked up by tag, so the tag text itself is under test, and the failing one
  // is printed with the message.
  for (const char* tag :
       {"PlatformEntry", "LevelEntry", "FactoriesEntry", "Boundary", "SellingPoint"})
    EXPECT_NE(world.FindWithTag(tag), nullptr) << tag;
  engine::Camera* camera = engine::Camera::main(world);
  ASSERT_NE(camera, nullptr);
  EXPECT_TRUE(camera->gameObject().CompareTag("MainCamera"));
  EXPECT_NE(gm->GetJoystick(), nullptr);

  // The loop holds pointers to the manager's reference fields, so *screen tests that the reference
  // is set and (*screen)-> reaches the object. Checking activeSelf proves the screen is switched
  // off itself, not merely hidden by an inactive parent.
  for (auto* screen : {&gm->mapPopupUIPanel, &gm->iapUiPanel, &gm->refuelUIPanel,
                       &gm->lockedZoneUiPanel, &gm->bonusLevelIntroPanel, &gm->factoryInfoPanel}) {
    ASSERT_TRUE(*screen);
    EXPECT_FALSE((*screen)->activeSelf()) << (*screen)->name();
  }
  // The upgrade screen stays active to keep the badge current; its panel is hidden.
  ASSERT_TRUE(gm->harvestUpgradePanelUI);
  EXPECT_FALSE(gm->harvestUpgradePanelUI->transform().GetChild(0)->gameObject().activeSelf());
  for (auto* widget :
       {&gm->capacityBar, &gm->masteryBar, &gm->extraSell, &gm->IAPButton, &gm->vibrationButton})
    EXPECT_TRUE(*widget);
  // Here the whole parent chain matters: the panel must really be on show, so activeSelf would be
  // too weak.
  EXPECT_TRUE(gm->gamePlayUIPanel->activeInHierarchy());
  game::FTUEManager* ftue = game::FTUEManager::instance;
  ASSERT_NE(ftue, nullptr);
  EXPECT_EQ(ftue->state, game::FTUEManager::kGoToField);
  for (engine::GameObject* target : {ftue->shop, ftue->upgradeShop, ftue->map})
    EXPECT_NE(target, nullptr);
  EXPECT_NE(game::MasteryManager::instance, nullptr);
  EXPECT_NE(game::CoinSpawnManager::instance, nullptr) << "coins fly to the HUD's counter";
  EXPECT_NE(game::ExtraSellManager::instance, nullptr);
  ASSERT_NE(game::HarvesterModificationManager::Instance, nullptr);
  EXPECT_FALSE(game::HarvesterModificationManager::Instance->isShopUnlocked);
  // A new game hides the gameplay elements to the side.
  EXPECT_FLOAT_EQ(gm->capacityBar->anchoredPosition().x, -200.0f);
  // Comes last so that it covers the whole run, and prints the captured log when it fails.
  EXPECT_FALSE(log.Contains("Error")) << log.text();
}

TEST_F(GameWorldTest, ReturningPlayerBeginsOnThePlatformBesideTheStations) {
  // Both level counters are saved before LoadScene, as after three finished levels without a bonus
  // one. Writing them later would leave the scene starting as a new game.
  world.store().SetInt("Level", 3);
  world.store().SetInt("LevelExcludingBonus", 3);
  world.scenes().LoadScene(game::kGameScene);
  world.RunFrames(120, 1.0f / 60.0f);
  game::GameManager* gm = game::GameManager::Instance;
  ASSERT_NE(gm, nullptr);
  EXPECT_TRUE(gm->harvesterOnPlatform);
  // Sixteen units behind the new game's start at z -2, which puts the harvester on the platform.
  EXPECT_FLOAT_EQ(gm->GetPlayerController()->transform().position().z, -18.0f);
  EXPECT_EQ(gm->GetLevelController()->GetCurrentLevel(), 3);
}

TEST_F(GameWorldTest, WaterDarkensOnThePlatformAndLightensInTheField) {
  world.scenes().LoadScene(game::kGameScene);
  world.RunFrames(30, 1.0f / 60.0f);
  game::GameManager* gm = game::GameManager::Instance;
  ASSERT_NE(gm, nullptr);
  auto* water = world.Find("Water")->GetComponent<engine::MeshRenderer>();
  ASSERT_NE(water, nullptr);
  // The manager's handlers are called directly, with no driving. The platform comes first because
  // a new game starts in the field, so each call has to change the water.
  gm->OnHarvesterEnterPlatform();
  // The material is fetched again after each call and compared by name, since the switch replaces
  // the renderer's shared material.
  EXPECT_EQ(water->sharedMaterial()->name(), "WaterDark");
  gm->OnHarvesterEnterLevel();
  EXPECT_EQ(water->sharedMaterial()->name(), "Water");
}

}  // namespace

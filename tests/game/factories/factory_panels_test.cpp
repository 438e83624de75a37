// The factory screens in the game scene: the info card's figures and groups
// for a locked, a ready and an unlocked factory, its buttons, the unlock
// announcement and the factories-full screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/scene/World.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/economy/EconomyManager.h"
#include "game/factories/FactoryController.h"
#include "game/factories/FactoryInfoPanel.h"
#include "game/factories/FactoryRewardMultiplierPanel.h"
#include "game/factories/FactoryUnlockPanel.h"
#include "game/factories/IdleFactoryManager.h"
#include "game/harvester/CameraManager.h"
#include "game/hub/UIManager.h"
#include "game/services/AbTestingManager.h"
#include "game/world/GameScenes.h"

namespace {

// Loads the whole game scene from a memory store seeded by each test, calls the panels' click
// handlers directly, and reads back widget texts, visibility, balances and the store. Saved
// factories go into the store first, then Launch loads the scene and fetches the manager, group
// and card that the tests use. After that a test opens a screen and runs frames before it looks at
// the result. Waits are counted in frames of one sixtieth of a second, so 60 frames are 1 s.
constexpr float kFrame = 1.0f / 60.0f;

class FactoryPanelsTest : public testing::Test {
 protected:
  FactoryPanelsTest() {
    // The A/B state is static and outlives a world, so it is reset both before and after each
    // test; otherwise a test's result could depend on which one ran before it.
    game::AbTestingManager::ResetRunState();
    auto memory = std::make_unique<engine::MemoryStore>();
    // The world takes ownership on the next line. The raw pointer is kept so that tests can write
    // saved values before the launch and change them while the scene runs.
    store = memory.get();
    world.SetStore(std::move(memory));
    game::RegisterGameScenes(world);
  }
  ~FactoryPanelsTest() override { game::AbTestingManager::ResetRunState(); }

  // Call this after Unlocked, so that the saved factories are in the store before the scene loads.
  // Both level keys get the same number, and the pointers the tests use stay null until this has
  // run.
  void Launch(int levelsWon = 1) {
    store->SetInt("Level", levelsWon);
    store->SetInt("LevelExcludingBonus", levelsWon);
    world.scenes().LoadScene(game::kGameScene);
    world.RunFrames(3, kFrame);
    gm = game::GameManager::Instance;
    ASSERT_NE(gm, nullptr);
    group = gm->idleFactoryManager.get();
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->factoryControllers.size(), 5u);
    panel = gm->factoryInfoPanel->GetComponent<game::FactoryInfoPanel>();
    ASSERT_NE(panel, nullptr);
  }
  void Unlocked(const std::string& title, int level, int units) {
    // Despite its name the key holds 1 for an unlocked factory; the unlock test below sees the
    // same 1 come back from isUnlocked().
    store->SetInt(title + "isLocked", 1);
    store->SetInt(title + "level", level);
    store->SetInt(title + "unitsCreated", units);
  }
  game::FactoryController* Ketchup() { return group->factoryControllers[0].get(); }
  // An unset handle gives a readable marker, so a missing widget fails the comparison with a clear
  // message instead of being dereferenced.
  std::string Text(const engine::Handle<engine::Text>& t) { return t ? t->text() : "<none>"; }
  bool Shown(const engine::Handle<engine::GameObject>& g) { return g && g->activeInHierarchy(); }
  template <class T>
  bool Shown(const engine::Handle<T>& w) {
    // A null handle counts as not shown, so a caller that needs the widget to exist has to check
    // that separately.
    return w && w->gameObject().activeInHierarchy();
  }

  engine::World world;
  engine::MemoryStore* store = nullptr;
  game::GameManager* gm = nullptr;
  game::IdleFactoryManager* group = nullptr;
  game::FactoryInfoPanel* panel = nullptr;
};

TEST_F(FactoryPanelsTest, TheCardOfAnUnlockedFactoryShowsItsFiguresAndTheGainsOfTheNextLevel) {
  Unlocked("Tomato Ketchup", 1, 3);
  Launch(6);
  gm->ShowFactoryInfoPanel(*Ketchup());
  world.RunFrames(2, kFrame);
  EXPECT_TRUE(Shown(panel->unlockedStateParent));
  EXPECT_FALSE(Shown(panel->lockedStateParent));
  EXPECT_EQ(Text(panel->title), "Tomato Ketchup Factory");
  EXPECT_EQ(Text(panel->levelText), "Level 1");
  EXPECT_EQ(Text(panel->coinsPerSecondText), "300/min");  // 60 / 10 s x 50
  EXPECT_EQ(Text(panel->timePerUnitText), "10s");
  EXPECT_EQ(Text(panel->pricePerUnitText), "50");
  EXPECT_EQ(Text(panel->unitsCreatedText), "3/20");
  EXPECT_EQ(Text(panel->timePerUnitDecrementText), "20.0% faster");  // 2 s off 10 s
  // Level 1 stores 20 and level 2 stores 25.
  EXPECT_EQ(Text(panel->capacityIncrementText), "+5");
  EXPECT_EQ(Text(panel->upgradeLevelNumText), "Upgrade to Level 2");
  EXPECT_TRUE(panel->sellBtn->IsInteractable());
  EXPECT_FALSE(gm->GetPlayerController() == nullptr);
}

// Starts from level 2 because from level 1 both readings agree. Measured against the base, level 3
// would show 40 % (4 s off 10 s), +10 storage and +45 coins; measured against level 2 it shows 25
// %, +5 and +20.
TEST_F(FactoryPanelsTest, TheGainsAreOverTheCurrentLevelNotTheNextLevelsOwnOffsets) {
  Unlocked("Tomato Ketchup", 2, 0);
  Launch(6);
  gm->ShowFactoryInfoPanel(*Ketchup());
  world.RunFrames(2, kFrame);
  // Level 2 takes 2 s off, level 3 takes 4 s off: from 8 s to 6 s is 25 %.
  EXPECT_EQ(Text(panel->timePerUnitDecrementText), "25.0% faster");
  EXPECT_EQ(Text(panel->capacityIncrementText), "+5");       // 25 to 30
  EXPECT_EQ(Text(panel->pricePerUnitIncrementText), "+20");  // +25 to +45
  EXPECT_FALSE(panel->sellBtn->IsInteractable()) << "nothing to sell";
}

TEST_F(FactoryPanelsTest, AVideoRaisesTheLevelOnceHoweverOftenItIsAskedForAndCostsNoGems) {
  Unlocked("Tomato Ketchup", 1, 0);
  Launch(6);
  gm->ShowFactoryInfoPanel(*Ketchup());
  world.RunFrames(2, kFrame);
  ASSERT_TRUE(Shown(panel->upgradeRVBtn));
  const int gems = game::EconomyManager::instance->Gems();
  // The second request arrives before any frame has run, so the first video is still pending. The
  // 8 s of frames that follow let it finish, and the level must end at 2, not 3.
  panel->OnUpgradeFactoryUsingRVClicked();
  panel->OnUpgradeFactoryUsingRVClicked();
  world.RunFrames(8 * 60, kFrame);
  EXPECT_EQ(Ketchup()->Level(), 2);
  EXPECT_EQ(game::EconomyManager::instance->Gems(), gems);
  EXPECT_EQ(Text(panel->levelText), "Level 2");
}

// Level 3 is the last level, so both upgrade buttons go, the max-level mark takes their place and
// the next-level caption is empty.
TEST_F(FactoryPanelsTest, AtTheLastLevelTheUpgradesGiveWayToMaxLevel) {
  Unlocked("Tomato Ketchup", 3, 0);
  Launch(6);
  gm->ShowFactoryInfoPanel(*Ketchup());
  world.RunFrames(2, kFrame);
  EXPECT_FALSE(Shown(panel->upgradeBtn));
  EXPECT_FALSE(Shown(panel->upgradeRVBtn));
  EXPECT_TRUE(Shown(panel->maxUpgraded));
  EXPECT_EQ(Text(panel->upgradeLevelNumText), "");
}

TEST_F(FactoryPanelsTest, ALockedFactorySaysWhenItUnlocksAndAReadyOneOffersTheUnlock) {
  Launch(1);
  gm->ShowFactoryInfoPanel(*Ketchup());
  world.RunFrames(2, kFrame);
  EXPECT_TRUE(Shown(panel->lockedStateParent));
  // rfind with position 0 can match only at the start, which makes this a prefix check; the level
  // number is left open.
  EXPECT_EQ(Text(panel->unlockText).rfind("Unlocks at Level ", 0), 0u) << Text(panel->unlockText);
  gm->HideFactoryPanel();
  world.RunFrames(30, kFrame);

  // The level changes in the store while the scene runs. The card works out the factory's state
  // when it is shown, so it has to be hidden and opened again to turn from locked to ready.
  store->SetInt("LevelExcludingBonus", 5);
  gm->ShowFactoryInfoPanel(*Ketchup());
  world.RunFrames(2, kFrame);
  EXPECT_TRUE(Shown(panel->canBeUnlockedStateParent));
  EXPECT_TRUE(Shown(panel->readytoUnlockFreePanel)) << "the first factory is free";
  EXPECT_FALSE(Shown(panel->readytoUnlockGemsPanel));
  const int gems = game::EconomyManager::instance->Gems();
  panel->OnUnlockFactoryClicked();
  // A double tap: the second call meets a factory that is already unlocked and must neither charge
  // gems nor undo the unlock.
  panel->OnUnlockFactoryClicked();
  world.RunFrames(2, kFrame);
  EXPECT_EQ(Ketchup()->isUnlocked(), 1);
  EXPECT_EQ(game::EconomyManager::instance->Gems(), gems);
  EXPECT_TRUE(Shown(panel->unlockedStateParent)) << "the card turns to the unlocked factory";

  // From the second factory on the unlock costs gems.
  game::FactoryController* syrup = group->factoryControllers[1].get();
  store->SetInt("LevelExcludingBonus", 10);
  gm->HideFactoryPanel();
  world.RunFrames(30, kFrame);
  gm->ShowFactoryInfoPanel(*syrup);
  world.RunFrames(2, kFrame);
  EXPECT_TRUE(Shown(panel->readytoUnlockGemsPanel));
  // The price is compared with the factory's own data, so a change of balance does not break the
  // test.
  EXPECT_EQ(Text(panel->gemsToUnlockText), std::to_string(syrup->factoryData.gemsToUnlock));
}

TEST_F(FactoryPanelsTest, TheFirstUnlockAnnouncementTurnsOnTheArrowTrailAndWaitsTwoSeconds) {
  Launch(6);
  gm->SetLevelNumberExcludingBonus(5);
  auto* announce = gm->factoryUnlockPanel->GetComponent<game::FactoryUnlockPanel>();
  ASSERT_NE(announce, nullptr);
  int trail = 0;
  // Adds 1 for each switch-on and 0 for each switch-off, so the 1 expected below means the trail
  // was turned on exactly once. Subscribing before the panel opens also catches a switch-on that
  // comes too early.
  game::UIManager::instance->toggleFactoryArrowTrail.Subscribe([&](bool on) { trail += on; });
  gm->ShowFactoryUnlockPanel();
  EXPECT_EQ(Text(announce->factoryUnlockedText), "Tomato Ketchup Factory Available");
  world.RunFrames(70, kFrame);
  announce->OnUnlockFactoryClicked();
  EXPECT_EQ(trail, 1);
  EXPECT_EQ(store->GetInt("arrowForFactoryShown"), 1);
  auto* cameras = world.FindObjectOfType<game::CameraManager>();
  ASSERT_NE(cameras, nullptr);
  const engine::Vec3 show = Ketchup()->unlockCameraData.position;
  world.RunFrames(60, kFrame);  // 1 s: the camera show has not begun
  EXPECT_GT(glm::length(cameras->currentSetup().position - show), 0.1f);
  // With the 60 frames before, this makes 140 frames or about 2.33 s since the confirmation,
  // enough for the 2 s wait and for the camera to arrive.
  world.RunFrames(80, kFrame);
  EXPECT_LT(glm::length(cameras->currentSetup().position - show), 1e-3f)
      << "the camera flies to the factory 2 s after the confirmation";
}

TEST_F(FactoryPanelsTest, SkippingTheFactoriesFullScreenPaysNothingAndLeavesThemFull) {
  // 20 units fill a level 1 storage, so all three factories start full.
  for (const char* t : {"Tomato Ketchup", "Sugar Cane Syrup", "Sunflower Oil"}) Unlocked(t, 1, 20);
  Launch(16);
  auto* full = world.FindObjectOfType<game::FactoryRewardMultiplierPanel>(true);
  ASSERT_NE(full, nullptr);
  const int coins = game::EconomyManager::instance->Coins();
  game::UIManager::instance->OnShowFactoryRewardsMultiplierPanel.Raise();
  ASSERT_TRUE(full->isOpen());
  EXPECT_GT(full->offeredAmount(), 0);
  // The video button shows the doubled amount, while offeredAmount() is the single one.
  EXPECT_EQ(Text(full->rvBtnText), std::to_string(2 * full->offeredAmount()));
  world.RunFrames(150, kFrame);
  full->OnSkipClicked();
  world.RunFrames(60, kFrame);
  EXPECT_FALSE(full->isOpen());
  EXPECT_EQ(game::EconomyManager::instance->Coins(), coins);
  // Skipping must not empty the storages either, so the goods can still be sold later.
  EXPECT_EQ(group->GetFullFactoriesCount(), 3);
}

}  // namespace

// The game manager's start-up, level ends, level flow, selling factor,
// zones and queries, on a headless core with the shipped levels.
#include <gtest/gtest.h>

#include <cmath>

#include "GameCoreFixture.h"
#include "engine/core/Log.h"
#include "game/factories/FactoryTestKit.h"
#include "game/mastery/MasteryManager.h"

namespace {

using engine::Vec3;

// Plays the game manager through whole level cycles and compares its state, the store and the hook
// calls with what the rules demand. Values that start-up must read go into the store before
// Launch; hooks and subscriptions go in once Launch has made the objects, and the first Frame
// starts the level. EndLevel then finishes a level, Seconds lets its timed steps pass, and
// RunLevelChange carries the change to its end. AddFactories needs the world and manager that
// Launch makes, so it comes after Launch and before the first Frame.
class GameManagerTest : public test::GameCoreFixture {
 protected:
  // Factories of the test kit in the game manager's group, initialised;
  // the n-th unlocks at level 5 n.
  std::vector<game::FactoryController*> AddFactories(std::vector<std::string> titles) {
    auto* group = test::MakeFactoryGroup(world);
    std::vector<game::FactoryController*> made;
    for (size_t i = 0; i < titles.size(); ++i) {
      // The index doubles as the factory type, which has five members, so at most five titles fit.
      game::FactoryData data =
          test::TestFactoryData(titles[i], static_cast<game::GameEnums::FactoryType>(i));
      data.unlockAtLevel = 5 * static_cast<int>(i + 1);
      made.push_back(test::MakeTestFactory(world, data));
      made.back()->abTesting = {};  // the test's unlock levels, not the experiment's
      group->factoryControllers.push_back(made.back()->handleAs<game::FactoryController>());
    }
    // Initialised once its list is full and before the manager gets it, so the manager is handed a
    // finished group.
    group->Initialize();
    gm->idleFactoryManager = group;
    return made;
  }
};

// Compares axis by axis, so a failure names the coordinate that is off.
void ExpectNear(const Vec3& a, const Vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(GameManagerTest, NewGameStartsInTheFieldWithTheGameplayElementsHidden) {
  Launch();
  int started = 0;
  // Subscribed before the first Frame: the count of 1 below shows that this frame raises the
  // event, and raises it once.
  gm->OnLevelStarted.Subscribe([&] { ++started; });
  Frame();
  EXPECT_EQ(gm->Level(), 0);
  EXPECT_EQ(started, 1);
  // The field start is at z -2; a player with a saved level starts on the platform at z -18
  // instead.
  ExpectNear(harvester->transform().position(), Vec3(0.0f, 0.84f, -2.0f));
  EXPECT_FALSE(gm->harvesterOnPlatform);
  ASSERT_NE(controller->GetCurrentLevelObject(), nullptr);
  EXPECT_EQ(controller->GetCurrentLevel(), 0);
  EXPECT_FLOAT_EQ(controller->GetCurrentLevelObject()->transform().position().x, 0.0f);
  Seconds(1.2f);
  EXPECT_FLOAT_EQ(gm->capacityBar->anchoredPosition().x, -200.0f);
  EXPECT_FLOAT_EQ(gm->extraSell->anchoredPosition().x, -300.0f);
}

TEST_F(GameManagerTest, ReturningPlayerStartsOnThePlatform) {
  Saved("Level", 1);
  Saved("LevelExcludingBonus", 1);
  Launch();
  Frame();
  ExpectNear(harvester->transform().position(), Vec3(0.0f, 0.84f, -18.0f));
  EXPECT_TRUE(gm->harvesterOnPlatform);
  EXPECT_EQ(controller->GetCurrentLevel(), 1);
}

TEST_F(GameManagerTest, ExtraSellBoughtForGoodRaisesTheSellingFactorAtStart) {
  Saved("fm4q_extra_sell", 1);
  Launch();
  Frame();
  // The increment is read from the economy, so tuning it does not break the test.
  EXPECT_FLOAT_EQ(gm->GetSellingFactor(), 1.0f + economy->sellingFactorIncrement);
}

// One level end. levelsBefore is the non-bonus count before it: a win adds one before the reward
// is worked out, a loss leaves it. So 15 won and 16 lost both count as 16, and at tier 0 both turn
// 60000 into 69000.
struct CashRewardCase {
  const char* name;
  int levelsBefore;
  int tier;
  bool success;
  int expected;
};

TEST_F(GameManagerTest, LevelCashRewardGrowsFromTheSixteenthNonBonusLevel) {
  // The expected values depend on float arithmetic: 60000 * 1.15f rounds to 69000 as a float,
  // while the same product in double is about 68999.9986 and would truncate to 68999.
  const CashRewardCase cases[] = {
      {"completing into 15 leaves it", 14, 0, true, 60000},
      {"completing into 16 at tier 0", 15, 0, true, 69000},  // 60000 * 1.15f truncated
      {"completing into 16 at tier 1", 15, 1, true, 67200},  // 60000 * 1.12f truncated
      {"failing at 16 grows it too", 16, 0, false, 69000},
      {"failing at 15 does not", 15, 0, false, 60000},
  };
  Launch();
  Frame();
  for (const CashRewardCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Rewritten for each case, since the case before may have grown it. Count and tier must also
    // be set before the level ends, because the ending works from them.
    Saved("LevelCropReward", 60000);
    gm->SetLevelNumberExcludingBonus(c.levelsBefore);
    gm->SetCropDifficultyTier(c.tier);
    c.success ? gm->LevelCompleted() : gm->LevelFailed();
    EXPECT_EQ(Stored(game::keys::kLevelCropReward), c.expected);
  }
}

TEST_F(GameManagerTest, HugeLevelRewardStopsAtTheIntLimitInsteadOfWrapping) {
  Launch();
  Frame();
  // Even the smaller growth factor, 1.12, would make this 2,352,000,000, above the int limit of
  // 2,147,483,647. The count of 20 is past 15, so growth does apply.
  Saved("LevelCropReward", 2'100'000'000);
  gm->SetLevelNumberExcludingBonus(20);
  gm->SetLevelCashReward();
  EXPECT_EQ(Stored(game::keys::kLevelCropReward), std::numeric_limits<int>::max());
}

TEST_F(GameManagerTest, CompletedLevelResetsItsCountersAndReportsOnce) {
  Saved("Level", 1);
  Saved("LevelExcludingBonus", 1);
  // Attempts above zero select the with-refuel report. The completion also clears the count, so
  // the choice has to be made before the clearing.
  Saved("RefuelAttempts", 2);
  Launch();
  int withRefuel = 0, withoutRefuel = 0;
  gm->hooks.analytics.logLevelCompleteWithRefuel = [&] { ++withRefuel; };
  gm->hooks.analytics.logLevelCompleteWithoutRefuel = [&] { ++withoutRefuel; };
  Frame();
  // Raised directly with no frame after it, so the checks below hold only if the completion is
  // handled within the call.
  gm->OnLevelSuccess.Raise();
  EXPECT_EQ(withRefuel, 1);
  EXPECT_EQ(withoutRefuel, 0);
  EXPECT_EQ(gm->Level(), 2);
  EXPECT_EQ(gm->LevelNumberExcludingBonus(), 2);
  EXPECT_EQ(gm->RefuelAttempts(), 0);
  EXPECT_TRUE(gm->isLoadingNextLevel);
}

TEST_F(GameManagerTest, FailedLevelRestoresTheBalancesAndSpawnsTheSameLevelInPlace) {
  Saved("Level", 1);
  Saved("LevelExcludingBonus", 1);
  // The balances noted at the level's start. A failure puts these back, so the 500 coins and 9
  // gems added below are lost.
  Saved("coins_level_start", 40);
  Saved("gemss_level_start", 2);
  Launch();
  Frame();
  economy->AddCoins(500);
  economy->AddGems(9);
  // Kept only to compare identities: the retry must be a new object, and this one is not to be
  // dereferenced once it has been replaced.
  engine::GameObject* failed = controller->GetCurrentLevelObject();
  EndLevel(false);
  EXPECT_EQ(economy->Coins(), 40);
  EXPECT_EQ(economy->Gems(), 2);
  Seconds(1.5f);
  EXPECT_EQ(controller->GetCurrentLevel(), 1);
  ASSERT_NE(controller->GetCurrentLevelObject(), failed);
  EXPECT_FLOAT_EQ(controller->GetCurrentLevelObject()->transform().position().x, 0.0f);
  EXPECT_FLOAT_EQ(gm->GetCurrLevelData()->xPosForPlatform, 0.0f);
  RunLevelChange();
  EXPECT_EQ(gm->Level(), 1);
  EXPECT_FALSE(gm->isLoadingNextLevel);
  EXPECT_EQ(controller->GetPreviousLevelObject(), nullptr);
}

TEST_F(GameManagerTest, CompletedLevelSlidesTheNextOneInAndHandsControlBack) {
  Saved("Level", 1);
  Saved("LevelExcludingBonus", 1);
  Launch();
  std::vector<bool> movement;
  float sellTime = 0.5f;
  int sold = 0, cleared = 0;
  gm->hooks.player.toggleMovement = [&](bool on) { movement.push_back(on); };
  gm->hooks.player.sellingAnimationTime = [&] { return sellTime; };
  gm->hooks.player.shiftHarvestToStore = [&] { ++sold; };
  Frame();
  gm->clearItemsAtStore.Subscribe([&] { ++cleared; });
  // Moved out into the field, so that its later position on the platform proves the drive back.
  harvester->transform().SetPosition(Vec3(3.0f, 0.84f, 5.0f));
  economy->AddCoins(250);
  engine::GameObject* old = controller->GetCurrentLevelObject();
  EndLevel(true, true);
  EXPECT_EQ(sold, 1);
  // The store is cleared between 1.4 and 1.6 seconds after the level end, with a selling animation
  // of 0.5 seconds.
  Seconds(1.4f);
  EXPECT_EQ(cleared, 0);  // still selling
  Seconds(0.2f);
  EXPECT_EQ(cleared, 1);
  // The win moves the start-of-level balance up to the present coins, so a later failure falls
  // back to this amount and not to an older one.
  EXPECT_EQ(Stored(game::keys::kCoinsLevelStart), economy->Coins());
  Seconds(1.2f);  // the harvester drives back to the platform, then the level spawns
  // Old and new level exist side by side until the slide is over; only then does the previous one
  // become null.
  ASSERT_EQ(controller->GetPreviousLevelObject(), old);
  ExpectNear(harvester->transform().position(), Vec3(0.0f, 0.84f, -18.0f));
  engine::GameObject* next = controller->GetCurrentLevelObject();
  float waitingAt = next->transform().position().x;
  EXPECT_GT(waitingAt, 0.0f);  // beside the platform
  RunLevelChange();
  EXPECT_FLOAT_EQ(next->transform().position().x, 0.0f);
  EXPECT_EQ(controller->GetPreviousLevelObject(), nullptr);
  EXPECT_FALSE(gm->isLoadingNextLevel);
  ASSERT_FALSE(movement.empty());
  // Only the last call matters: movement may be switched off and on during the change, but must
  // end switched on.
  EXPECT_TRUE(movement.back());
  EXPECT_TRUE(joystick->gameObject().activeSelf());
}

TEST_F(GameManagerTest, BonusLevelLowersTheNonBonusCountOnceAndDoublesItsReward) {
  Saved("Level", 1);
  Saved("LevelExcludingBonus", 1);
  // Index 1 is Bonus1. The non-bonus count runs 1, lowered to 0 on loading Bonus1, 1 after it, 2
  // after level 2, lowered to 1 on loading Bonus2, and 2 at the end.
  Launch({{{"1", "Bonus1", "2", "Bonus2", "3"}}});
  Frame();
  ASSERT_TRUE(gm->IsBonusLevel());
  EXPECT_EQ(gm->LevelNumberExcludingBonus(), 0);
  float base = static_cast<float>(gm->GetCurrLevelData()->baseRewardPerGoldenSack);
  EXPECT_FLOAT_EQ(gm->GetBonusRewardAfterMultiplier(), base);
  // The same bonus level made current again (a retry, a relaunch) does not
  // lower it again.
  gm->SetCurrentLevelData(gm->GetCurrLevelData());
  EXPECT_EQ(gm->LevelNumberExcludingBonus(), 0);

  for (int level = 0; level < 2; ++level) {
    EndLevel(true);
    RunLevelChange();
  }
  EXPECT_EQ(gm->Level(), 3);
  ASSERT_TRUE(gm->IsBonusLevel());
  EXPECT_EQ(gm->LevelNumberExcludingBonus(), 1);
  EXPECT_FLOAT_EQ(gm->GetBonusRewardAfterMultiplier(), 2.0f * base);
  EndLevel(true);
  RunLevelChange();
  EXPECT_EQ(gm->LevelNumberExcludingBonus(),
            2);  // the completion gave the one back: 4 levels, 2 of them bonus
}

TEST_F(GameManagerTest, SellingFactorResetWaitsTheExtraSellMinutesOfItsState) {
  Launch();
  // A reference into the component, so assigning to state below changes what the manager reads.
  int& state =
      world.CreateObject("ExtraSellManager")->AddComponent<game::ExtraSellManager>()->state;
  Frame();
  int enabled = 0;
  game::UIManager::instance->enableExtraSellButton.Subscribe([&] { ++enabled; });

  gm->SetSellingFactor(1.5f);
  EXPECT_FLOAT_EQ(gm->GetSellingFactor(), 1.0f);  // state 0: at once
  EXPECT_EQ(enabled, 1);

  state = 1;  // economy.timeForExtraSell[0] = 2 minutes
  gm->SetSellingFactor(1.5f);
  // Frames of 0.25 seconds: 476 of them make 119 seconds, just short of the 120, and the 8 that
  // follow pass it at 121.
  world.RunFrames(119 * 4, 0.25f);
  EXPECT_FLOAT_EQ(gm->GetSellingFactor(), 1.5f);
  world.RunFrames(2 * 4, 0.25f);
  EXPECT_FLOAT_EQ(gm->GetSellingFactor(), 1.0f);
  EXPECT_EQ(enabled, 2);
}

TEST_F(GameManagerTest, ProgressionQueriesReadTheActiveList) {
  Launch({{{"1", "2", "Bonus1", "3", "2"}}, {{"Bonus1", "1"}}}, 0);
  // Positions count from one and include bonus entries: level 3 stands fourth because Bonus1 comes
  // before it. Level 9 is beyond the list and gives 5, the list's length.
  struct {
    int level, index;
  } positions[] = {{1, 1}, {2, 2}, {3, 4}, {9, 5}};
  for (auto p : positions)
    EXPECT_EQ(gm->GetLevelIndexInCurrentProgression(p.level), p.index) << p.level;
  // Here the level is an index from zero that wraps at the list's five entries, and the entry it
  // lands on counts too: 2 is Bonus1 itself and gives 1, 5 wraps to 0 and gives none, 7 wraps to 2
  // and gives 1.
  struct {
    int level, bonuses;
  } bonuses[] = {{0, 0}, {1, 0}, {2, 1}, {4, 1}, {5, 0}, {7, 1}};
  for (auto b : bonuses)
    EXPECT_EQ(gm->GetBonusLevelsCountBeforeLevelDevMode(b.level), b.bonuses) << b.level;
}

TEST_F(GameManagerTest, FactoryAreaOpensTheFullFactoriesPopupByItselfOnlyOnce) {
  Saved("Level", 1);
  for (const char* title : {"Ketchup", "Syrup", "Oil"}) {
    // The flag reads against its name: 1 marks an unlocked factory. With 20 units made, each of
    // the three counts as full.
    Saved(std::string(title) + "isLocked", 1);
    Saved(std::string(title) + "level", 1);
    Saved(std::string(title) + "unitsCreated", 20);
  }
  Launch();
  AddFactories({"Ketchup", "Syrup", "Oil"});
  int rewardButton = 0;
  gm->hooks.hud.showRewardMultiplierButton = [&] { ++rewardButton; };
  Frame();
  int popups = 0;
  game::UIManager::instance->OnShowFactoryRewardsMultiplierPanel.Subscribe([&] { ++popups; });
  for (int visit = 0; visit < 2; ++visit) {
    gm->OnHarvesterEnterFactoryArea();
    gm->OnHarvesterEnterFactoryArea();  // still inside: nothing new
    // Going back to the platform ends the visit, so the next pass is a real second entry and still
    // must not open the popup.
    gm->OnHarvesterEnterPlatform();
  }
  EXPECT_EQ(popups, 1);
  EXPECT_EQ(rewardButton, 1);
  EXPECT_TRUE(gm->harvesterOnPlatform);
}

TEST_F(GameManagerTest, EnteringTheFieldLeavesThePlatformOnceAndRemembersIt) {
  // A saved level puts the harvester on the platform at the start; without that there would be
  // nothing to leave.
  Saved("Level", 1);
  Launch();
  int zoomIns = 0;
  gm->hooks.camera.zoomIn = [&] { ++zoomIns; };
  Frame();
  gm->OnHarvesterEnterLevel();
  gm->OnHarvesterEnterLevel();
  EXPECT_EQ(zoomIns, 1);
  EXPECT_FALSE(gm->harvesterOnPlatform);
  EXPECT_EQ(Stored(game::keys::kFirstTimeFieldEnter), 1);
}

TEST_F(GameManagerTest, FactorySpeechBubbleSaysWhatIsNew) {
  Launch();
  std::vector<game::FactoryController*> f =
      AddFactories({"Ketchup", "Syrup", "Oil", "Juice", "Cotton"});
  std::vector<std::string> said;
  gm->hooks.hud.showFactorySpeechBubble = [&](const std::string& s) { said.push_back(s); };
  Frame();
  // In the first case the count equals the second factory's unlock level while it is still locked,
  // and that news wins over the two full factories.
  struct {
    int level;  // levels won; the second factory unlocks at 10
    int full;
    const char* text;
  } cases[] = {{10, 2, "New Factory!"},
               {9, 0, nullptr},
               {9, 1, "1 factory full"},
               {9, 4, "4 factories full"}};
  for (auto c : cases) {
    said.clear();
    gm->SetLevelNumberExcludingBonus(c.level);
    int fullLeft = c.full;
    for (int i = 0; i < 5; ++i) {
      const std::string& title = f[static_cast<size_t>(i)]->factoryData.title;
      const bool unlocked = i != 1;  // the second stays locked
      store->SetInt(title + "isLocked", unlocked ? 1 : 0);
      // The test of unlocked comes first, so the locked factory uses up none of fullLeft: with 4,
      // factories 0, 2, 3 and 4 are filled. Below zero the counter simply keeps giving false.
      const bool full = unlocked && fullLeft-- > 0;
      store->SetInt(title + "unitsCreated", full ? 20 : 0);
    }
    // The flags and units were written to the store after the factories were set up, so the check
    // has to read them afresh on each call.
    gm->CheckForFactorySpeechBubble();
    if (c.text) {
      ASSERT_EQ(said.size(), 1u);
      EXPECT_EQ(said[0], c.text);
    } else {
      EXPECT_TRUE(said.empty());
    }
  }
}

TEST_F(GameManagerTest, LevelUnlockFollowsMasteryOrTheBonusTimer) {
  Saved("Level", 2);
  Launch();
  float remaining = 5.0f;
  // Captured by reference, so setting remaining to zero later is seen at the next query without
  // another hook.
  gm->hooks.hud.bonusTimeRemaining = [&] { return remaining; };
  Frame();
  ASSERT_TRUE(gm->IsBonusLevel());
  EXPECT_FALSE(gm->CheckIfLevelUnlocked());
  remaining = 0.0f;
  EXPECT_TRUE(gm->CheckIfLevelUnlocked());
}

}  // namespace

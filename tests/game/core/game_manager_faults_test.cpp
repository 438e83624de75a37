// The game manager where it once went wrong: balances on a failed level,
// overlapping extra-sell timers, a level-ending panel that hides itself,
// short gems, repeated booster purchases and configured unlock levels.
#include <gtest/gtest.h>

#include <optional>

#include "GameCoreFixture.h"
#include "game/mastery/MasteryManager.h"
#include "support/ParamName.h"

namespace {

// Replays situations in which balances, timers, level changes and notices depend on what was saved
// or on the order of events. Each test writes its saved counters or experiment variant before
// Launch(), because the launched objects start from them, then runs a frame and acts through the
// manager or the economy. The parameterized suites repeat one scenario over a table or over both
// values of a flag. Some results are checked straight after the call, while others need the level
// change or a timer to run out first.
class GameManagerFaultsTest : public test::GameCoreFixture {};

// One failed level. The expected balance is the start balance less what was spent, never below
// zero, and what was earned in the level does not count.
struct FailureCase {
  const char* name;
  std::optional<int> coinsAtStart, gemsAtStart;  // none: no level completed yet
  std::optional<int> spentBeforeRelaunch;        // coins, left by a relaunch mid-level
  int coinsSpent, gemsSpent;
  int coins, gems;
};

class FailedLevelBalanceTest : public test::GameCoreFixture,
                               public testing::WithParamInterface<FailureCase> {};

// For the relaunched case the 30 coins spent before and the 20 spent now both count: 400 - 30 - 20
// = 350. With no saved start balance the new-game 100 and 7 are used, so spending 60 and 2 leaves
// 40 and 5.
TEST_P(FailedLevelBalanceTest, KeepsWhatWasBoughtAndLosesWhatWasEarned) {
  const FailureCase& c = GetParam();
  Saved("Level", 1);
  Saved("LevelExcludingBonus", 1);
  if (c.coinsAtStart) Saved("coins_level_start", *c.coinsAtStart);
  if (c.gemsAtStart) Saved("gemss_level_start", *c.gemsAtStart);
  if (c.spentBeforeRelaunch) Saved("coins_spent_in_level", *c.spentBeforeRelaunch);
  Launch();
  Frame();
  // Earned before the spending so that the 300-coin case can be paid at all; it then ends at 0,
  // since 50 - 300 would be negative.
  economy->AddCoins(1000);  // earned in the level
  economy->AddGems(20);
  economy->SubtractCoins(c.coinsSpent);
  economy->SubtractGems(c.gemsSpent);
  EndLevel(false);
  // No frame has run since EndLevel(), so the balances have to be put back during the call itself.
  EXPECT_EQ(economy->Coins(), c.coins);
  EXPECT_EQ(economy->Gems(), c.gems);
  EXPECT_EQ(Stored(game::keys::kCoinsSpentInLevel), 0) << "the retry starts afresh";
}

// The fixture's economy starts a new game with 100 coins and 7 gems.
INSTANTIATE_TEST_SUITE_P(
    Cases, FailedLevelBalanceTest,
    testing::Values(FailureCase{"first level, nothing spent", std::nullopt, std::nullopt,
                                std::nullopt, 0, 0, 100, 7},
                    FailureCase{"first level, an upgrade bought", std::nullopt, std::nullopt,
                                std::nullopt, 60, 2, 40, 5},
                    FailureCase{"later level", 400, 9, std::nullopt, 150, 4, 250, 5},
                    FailureCase{"spent more than the start balance", 50, 1, std::nullopt, 300, 0, 0,
                                1},
                    FailureCase{"relaunched mid-level after spending", 400, 9, 30, 20, 0, 350, 9}),
    test::ByCaseName());

TEST_F(GameManagerFaultsTest, SpendingIsSavedAsItHappensAndClearedWhenANewLevelBegins) {
  Saved("Level", 1);
  Launch();
  Frame();
  economy->SubtractCoins(30);
  economy->SubtractGems(2);
  economy->AddPaidGems(5);  // a gem bundle: kept if the level fails
  EXPECT_EQ(Stored(game::keys::kCoinsSpentInLevel), 30);
  // Paid gems count against the spending: 2 spent less 5 bought is -3. Subtracting that from the
  // start balance on a failure leaves the player 3 gems up.
  EXPECT_EQ(Stored(game::keys::kGemsSpentInLevel), -3);
  EndLevel(true);
  RunLevelChange();
  EXPECT_EQ(Stored(game::keys::kCoinsSpentInLevel), 0);
  EXPECT_EQ(Stored(game::keys::kGemsSpentInLevel), 0);
  // The start balance is taken anew for the next level, so it must match what the player holds
  // after the change.
  EXPECT_EQ(Stored(game::keys::kCoinsLevelStart), economy->Coins());
}

class SellingFactorTimersTest : public test::GameCoreFixture,
                                public testing::WithParamInterface<bool> {};

// A second factor is set while the first one's timer is still running. Once the last timer ends,
// the factor falls to 1, or to 1 plus the increment of 0.25 when the permanent offer is owned.
TEST_P(SellingFactorTimersTest, OnlyTheLatestTimerEndsTheFactor) {
  bool boughtForGood = GetParam();
  if (boughtForGood) Saved("fm4q_extra_sell", 1);
  Launch();
  // A reference into the component, so the test can change the tier between the two calls; each
  // tier is set before its factor.
  int& state =
      world.CreateObject("ExtraSellManager")->AddComponent<game::ExtraSellManager>()->state;
  economy->sellingFactorIncrement = 0.25f;
  Frame();
  state = 1;
  gm->SetSellingFactor(1.5f);  // tier 1: 2 minutes
  state = 2;
  gm->SetSellingFactor(2.0f);  // tier 2: 5 minutes
  // 720 frames of 0.25 s make 180 s, past the first timer's 120 s but short of the second's 300 s.
  world.RunFrames(3 * 60 * 4, 0.25f);
  EXPECT_FLOAT_EQ(gm->GetSellingFactor(), 2.0f) << "the 2-minute timer must not cut tier 2 short";
  // 484 more frames add 121 s, which brings the total to 301 s, just past the second timer.
  world.RunFrames(2 * 60 * 4 + 4, 0.25f);
  EXPECT_FLOAT_EQ(gm->GetSellingFactor(), boughtForGood ? 1.25f : 1.0f);
}

INSTANTIATE_TEST_SUITE_P(TimedOnlyOrBoughtForGood, SellingFactorTimersTest,
                         testing::Values(false, true), [](const auto& info) {
                           return std::string(info.param ? "bought_for_good" : "timed_only");
                         });

// A level-ending button whose panel closes as soon as it is pressed.
class ClosingPanel : public engine::Component {
 public:
  // The object goes inactive in the same call that asks for the next level, before any frame runs,
  // so the level change cannot depend on this panel staying active.
  void Press(bool success) {
    game::GameManager* gm = game::GameManager::Instance;
    success ? gm->OnLevelSuccess.Raise() : gm->OnLevelFailed.Raise();
    gm->StartNextLevelThroughMap(false, success);
    gameObject().SetActive(false);
  }
};

class ClosingPanelTest : public test::GameCoreFixture, public testing::WithParamInterface<bool> {};

TEST_P(ClosingPanelTest, TheNextLevelLoadsEvenWhenTheButtonsPanelHidesItself) {
  bool success = GetParam();
  {
    Saved("Level", 1);
    Launch();
    Frame();
    auto* panel = world.CreateObject("MapPopup")->AddComponent<ClosingPanel>();
    // Gives the new panel a frame of its own before it is pressed.
    Frame();
    // Kept only to compare addresses after the change; it must not be dereferenced once the next
    // level has loaded.
    engine::GameObject* ended = controller->GetCurrentLevelObject();
    panel->Press(success);
    RunLevelChange();
    EXPECT_NE(controller->GetCurrentLevelObject(), ended);
    // A failed level is loaded again as a new object but keeps its number, while a completed one
    // moves on from 1 to 2.
    EXPECT_EQ(gm->Level(), success ? 2 : 1);
    EXPECT_FALSE(gm->isLoadingNextLevel);
  }
}

INSTANTIATE_TEST_SUITE_P(FailedOrCompleted, ClosingPanelTest, testing::Values(false, true),
                         [](const auto& info) {
                           return std::string(info.param ? "completed" : "failed");
                         });

// The unlock text counts from 1 and the placement from 0 completed levels, so a factory at 3 reads
// "Level 4".
struct PlacementCase {
  int placement;        // ab_factory_placement of the small tables
  int levelsCompleted;  // excluding bonus levels
  const char* unlock;
};

class FactoryNoticeTest : public test::GameCoreFixture,
                          public testing::WithParamInterface<PlacementCase> {};

// The list is "1" to "12" without bonus levels, so an entry's position equals its level number.
// With variant 1 and 6 levels completed, the factory at 5 is already behind, so the notice names
// the one at 9 as Level 10.
TEST_P(FactoryNoticeTest, TheLockedFactoryNoticeFollowsThePlacementVariant) {
  const PlacementCase& c = GetParam();
  Saved("Level", c.levelsCompleted);
  Saved("LevelExcludingBonus", c.levelsCompleted);
  // Has to be set before Launch(), so that the launched objects see the variant from their first
  // frame.
  game::AbTestingManager::AbConfig.ab_factory_placement = c.placement;
  Launch({{test::NumberedLevels(12)}});
  Frame();
  lockedPanel->UpdatePanel(game::GameEnums::BuildingType::Factory);
  EXPECT_EQ(lockedPanel->unlockText->text(), c.unlock);
}

// Variant 0: a factory at 3; 1: at 5 and 9; 2: at 7.
INSTANTIATE_TEST_SUITE_P(Variants, FactoryNoticeTest,
                         testing::Values(PlacementCase{0, 0, "Unlocks at Level 4"},
                                         PlacementCase{1, 0, "Unlocks at Level 6"},
                                         PlacementCase{1, 6, "Unlocks at Level 10"},
                                         PlacementCase{2, 1, "Unlocks at Level 8"}),
                         [](const auto& info) {
                           // GoogleTest needs unique names within a suite, and placement 1 occurs
                           // twice, so the completed levels are part of the name.
                           return "placement_" + std::to_string(info.param.placement) + "_after_" +
                                  std::to_string(info.param.levelsCompleted) + "_levels";
                         });

}  // namespace

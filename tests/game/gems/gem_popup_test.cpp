// Gem rewards: when the popup shows, its texts, and what each answer and
// every video outcome pays (always exactly once).
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/Text.h"
#include "game/core/LevelData.h"
#include "game/gems/GemsFixture.h"
#include "game/mastery/MasteryManager.h"
#include "support/ParamName.h"

namespace {

using test::GemsFixture;

// Each test launches the gem scene, spawns a field gem or the mastery gems, waits for the popup,
// answers it and compares what was earned once the flights have landed. The two kinds of reward
// share one popup and one balance, so a test that asks for a second reward depends on how long ago
// the popup closed. The parameterised part below runs one scenario per answer or video outcome and
// checks each total as a multiple of the plain reward.
class GemPopupTest : public GemsFixture {
 protected:
  void FieldGem() { gems->SpawnFieldGemReward(engine::Vec3(400.0f, 600.0f, 0.0f)); }
  void MasteryGems() { gems->SpawnThirdStarGems(game::MasteryManager::kThirdStarGemsFrom); }
  int LevelGems() { return gm->GetCurrLevelData()->totalGems; }
  std::string Text(const engine::Handle<engine::Text>& t) { return t->text(); }
};

TEST_F(GemPopupTest, AFieldGemOffersToDoubleAndTheMasteryGemsToTriple) {
  LaunchGems();
  FieldGem();
  // Right after the spawn the reward may be either in its icon animation or already waiting as an
  // award of 1, so both states pass.
  EXPECT_TRUE(gems->IsShowingGemAnimation() || gems->AwardWaiting() == 1);
  UntilPopup();
  ASSERT_TRUE(popup->IsShowing());
  EXPECT_EQ(Text(popup->singleText), "x1");
  // The widget named for tripling carries the multiplied amount for both kinds: x2 here, three
  // times the level's gems further down.
  EXPECT_EQ(Text(popup->tripleText), "x2");
  EXPECT_EQ(Text(popup->header), "Double Gems?");
  EXPECT_EQ(Text(popup->buttonText), "Double it");
  EXPECT_FALSE(popup->NoThanksShown());
  Seconds(2.0f);
  EXPECT_FALSE(popup->NoThanksShown());
  // The checks fall at 2.0 s and 2.6 s after the popup starts to show, which leaves up to 0.6 s
  // for it to come in before the 2 s delay counts.
  Seconds(0.6f);
  EXPECT_TRUE(popup->NoThanksShown()) << "no thanks comes 2 s after the popup is in";
  popup->OnNoThanksPressed();
  UntilLanded();
  EXPECT_EQ(Earned(), 1);

  // Without this wait the mastery gems would be credited directly and no popup would open, as the
  // next test shows.
  Seconds(11.0f);  // past the gap between two popups
  MasteryGems();
  UntilPopup();
  ASSERT_TRUE(popup->IsShowing());
  int n = LevelGems();
  EXPECT_EQ(Text(popup->singleText), "x" + std::to_string(n));
  // With 5 gems in the level, for example, the labels read x5 and x15.
  EXPECT_EQ(Text(popup->tripleText), "x" + std::to_string(3 * n));
  EXPECT_EQ(Text(popup->header), "Triple Gems?");
  EXPECT_EQ(Text(popup->buttonText), "Triple it");
}

TEST_F(GemPopupTest, ASecondRewardSoonAfterIsPaidAtOnceWithoutAPopup) {
  LaunchGems();
  FieldGem();
  UntilPopup();
  popup->OnNoThanksPressed();
  UntilLanded();
  ASSERT_EQ(Earned(), 1);
  FieldGem();  // within 10 s of the popup closing
  EXPECT_EQ(Earned(), 2) << "added at once";
  EXPECT_EQ(gems->gemsCreditedAtOnce, 1);
  // The gap covers both kinds of reward: the mastery gems also skip the popup, taking the total
  // from 2 to 2 plus the level's gems.
  MasteryGems();
  EXPECT_EQ(Earned(), 2 + LevelGems());
  // Sixty more frames give a wrongly queued popup the time to appear.
  Frame(60);
  EXPECT_FALSE(popup->IsShowing());
}

TEST_F(GemPopupTest, TheFirstRewardOfTheGameAlwaysShowsThePopup) {
  LaunchGems();
  // Sets the last popup's time to now, so the gap rule alone would credit the reward at once; the
  // first reward has to ignore it.
  gems->timerAfterLastPopupDisappered = static_cast<float>(world.time().time());
  MasteryGems();
  EXPECT_EQ(Earned(), 0);
  UntilPopup();
  EXPECT_TRUE(popup->IsShowing());
}

// One scenario: a true field spawns a single gem, false the level's mastery gems, and the expected
// total is that plain amount times the multiplier.
struct Outcome {
  const char* name;
  bool field;
  // What the player and the ad kit do once the popup shows.
  std::function<void(GemPopupTest&)> act;
  int multiplier;  // of the plain reward
};

// The wrappers are public because the scenario callbacks live outside the class and cannot reach
// the fixture's protected members.
class GemPopupOutcomeTest : public GemPopupTest, public testing::WithParamInterface<Outcome> {
 public:
  void Press() { popup->MakeItTripleClicked(); }
  void NoThanks() { popup->OnNoThanksPressed(); }
  void Wait(float s) { Seconds(s); }
  void PauseApp() { world.SendApplicationPause(true); }
  test::ScriptedAdsKit& Kit() { return adKit; }
};

TEST_P(GemPopupOutcomeTest, PaysExactlyOnce) {
  const Outcome& o = GetParam();
  LaunchGems();
  o.field ? FieldGem() : MasteryGems();
  int plain = o.field ? 1 : LevelGems();
  UntilPopup();
  ASSERT_TRUE(popup->IsShowing());
  o.act(*this);
  // Gives the countdown time to run out in the scenario that never answers, and a late second
  // payment time to show up in the others.
  Seconds(5.0f);
  UntilLanded();
  EXPECT_EQ(Earned(), plain * o.multiplier);
  EXPECT_EQ(gems->ValueInFlight(), 0);
  // A right total is not enough: an award still waiting could be paid later.
  EXPECT_EQ(gems->AwardWaiting(), 0);
  EXPECT_FALSE(popup->IsShowing());
}

// Adapts a member function to the callback type. Outcome is declared before the class that uses it
// as its parameter, so callbacks take the base fixture; the downcast holds because the
// parameterised test passes itself.
auto Act(void (GemPopupOutcomeTest::*a)()) {
  return [a](GemPopupTest& t) { (static_cast<GemPopupOutcomeTest&>(t).*a)(); };
}

// The multiplier is 1 unless the video is watched through to its reward; then it is 2 for a field
// gem and 3 for mastery gems.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, GemPopupOutcomeTest,
    testing::Values(Outcome{"FieldNoThanks", true, Act(&GemPopupOutcomeTest::NoThanks), 1},
                    Outcome{"FieldNoThanksPressedTwice", true,
                            [](GemPopupTest& t) {
                              auto& o = static_cast<GemPopupOutcomeTest&>(t);
                              o.NoThanks();
                              // A second refusal must not pay again, so the total stays 1 and not
                              // 2.
                              o.NoThanks();
                            },
                            1},
                    Outcome{"FieldCountdownRunsOut", true, [](GemPopupTest&) {}, 1},
                    Outcome{"FieldVideoWatched", true,
                            [](GemPopupTest& t) {
                              auto& o = static_cast<GemPopupOutcomeTest&>(t);
                              o.Press();
                              o.Kit().Complete();
                            },
                            2},
                    Outcome{"MasteryVideoWatched", false,
                            [](GemPopupTest& t) {
                              auto& o = static_cast<GemPopupOutcomeTest&>(t);
                              o.Press();
                              o.Kit().Complete();
                            },
                            3},
                    Outcome{"VideoPressedTwiceAsksOnce", false,
                            [](GemPopupTest& t) {
                              auto& o = static_cast<GemPopupOutcomeTest&>(t);
                              o.Press();
                              o.Press();
                              EXPECT_EQ(o.Kit().rewardedShows, 1);
                              o.NoThanks();  // ignored while the video plays
                              o.Kit().Complete();
                            },
                            3},
                    Outcome{"VideoFailsToShow", false,
                            [](GemPopupTest& t) {
                              auto& o = static_cast<GemPopupOutcomeTest&>(t);
                              o.Press();
                              // A video that cannot be shown falls back to the plain reward, so
                              // the player does not lose the gems by asking for more.
                              o.Kit().Failed();
                            },
                            1},
                    Outcome{"VideoClosedEarly", true,
                            [](GemPopupTest& t) {
                              auto& o = static_cast<GemPopupOutcomeTest&>(t);
                              o.Press();
                              o.Kit().Displayed();
                              // Hidden arrives with no Reward before it, so only the plain gem is
                              // due.
                              o.Kit().Hidden();
                            },
                            1},
                    Outcome{"VideoEndsAfterTheCountdown", true,
                            [](GemPopupTest& t) {
                              auto& o = static_cast<GemPopupOutcomeTest&>(t);
                              o.Press();
                              o.Kit().Displayed();
                              // The wait outlasts the popup's countdown while the video is on
                              // screen; settling the plain gem then and the double later would pay
                              // 3 instead of 2.
                              o.Wait(5.0f);
                              o.Kit().Reward();
                            },
                            2},
                    Outcome{"PausedDuringTheVideoThenWatched", false,
                            [](GemPopupTest& t) {
                              auto& o = static_cast<GemPopupOutcomeTest&>(t);
                              o.Press();
                              o.Kit().Displayed();
                              // The pause comes before the video's reward, so with 5 level gems, 5
                              // are banked here and the reward may add only 10, for 15 in all.
                              o.PauseApp();
                              o.Kit().Reward();
                            },
                            3}),
    test::ByCaseName());

// A pause while the reward waits banks its plain amount; a video watched
// afterwards pays only the rest.
TEST_F(GemPopupTest, APausedRewardIsBankedAndNeverPaidTwice) {
  LaunchGems();
  FieldGem();
  // One second in, the popup has not opened yet, so the pause catches the reward before any answer
  // is possible.
  Seconds(1.0f);
  world.SendApplicationPause(true);
  EXPECT_EQ(Earned(), 1) << "banked while the icon was on its way";
  world.SendApplicationPause(false);
  // Banking does not cancel the popup: it still opens after the resume, and refusing it must then
  // add nothing to the gem already paid.
  UntilPopup();
  popup->OnNoThanksPressed();
  UntilLanded();
  EXPECT_EQ(Earned(), 1);
}

}  // namespace

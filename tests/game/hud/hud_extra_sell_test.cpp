// The extra-sell button over time: tiers, their countdown and the selling
// factor, failed videos, the bought extra sell and guides running meanwhile.
#include <gtest/gtest.h>

#include "game/hud/HudFixture.h"

namespace {

// Asks for rewarded videos through the HUD's extra-sell button and checks the tier, label, selling
// factor and countdown that follow. Press raises the tier as soon as the video is requested; the
// scripted kit then decides whether the reward comes, and a lost reward takes the tier back. Every
// test builds the HUD first, because the managers and the button it reads exist only after that.
class HudExtraSellTest : public test::HudFixture {
 protected:
  void Press() { hud->ExtraSellButton(); }
  void Watch() {
    Press();
    adKit.Complete();
  }
  std::string Label() const { return Text(hud->extraSellTimeText); }
};

TEST_F(HudExtraSellTest, TiersAddTheirMinutesToOneCountdownAndTheFactorEndsWithIt) {
  BuildHud();
  EXPECT_EQ(Label(), "FOR 2 MIN");
  Watch();
  EXPECT_EQ(sell->state, 1);
  EXPECT_EQ(Label(), "+3 MIN");
  EXPECT_FLOAT_EQ(gm->GetSellingFactor(), 1.2f);
  EXPECT_TRUE(Shown(hud->timePanel.get()));
  Seconds(90.0f);
  EXPECT_EQ(Text(hud->timer), "00:30");
  Watch();  // 30 s left and three more minutes
  EXPECT_EQ(sell->state, 2);
  Seconds(1.0f);
  EXPECT_EQ(Text(hud->timer), "03:29");
  // The first tier's three-minute reset timer must not cut the second short.
  Seconds(200.0f);
  EXPECT_FLOAT_EQ(gm->GetSellingFactor(), 1.2f);
  EXPECT_EQ(sell->state, 2);
  // Of the 210 seconds on the countdown after the second video, 201 are gone, so these ten run out
  // the last nine.
  Seconds(10.0f);
  EXPECT_EQ(sell->state, 0);
  EXPECT_FLOAT_EQ(gm->GetSellingFactor(), 1.0f);
  EXPECT_EQ(Label(), "FOR 2 MIN");
  EXPECT_FALSE(Shown(hud->timePanel.get()));
}

TEST_F(HudExtraSellTest, TheThirdTierLocksTheButtonUntilItsCountdownEnds) {
  BuildHud();
  Watch();
  Watch();
  Watch();
  EXPECT_EQ(sell->state, 3);
  EXPECT_EQ(Label(), "ACTIVATED");
  EXPECT_FALSE(hud->extraSellButton->interactable());
  EXPECT_FALSE(Shown(hud->rvIcon.get()));
  // Press calls the handler directly and so gets past the disabled button: the handler itself must
  // refuse to ask for a fourth video.
  int shows = adKit.rewardedShows;
  Press();
  EXPECT_EQ(adKit.rewardedShows, shows);
  // No time passed between the three videos, so their ten minutes are still to run: 600 seconds,
  // plus two to be past the end.
  Seconds((2.0f + 3.0f + 5.0f) * 60.0f + 2.0f);
  EXPECT_EQ(sell->state, 0);
  EXPECT_TRUE(hud->extraSellButton->interactable());
  EXPECT_EQ(Label(), "FOR 2 MIN");
}

TEST_F(HudExtraSellTest, AVideoThatEndsWithoutItsRewardGivesTheTierBack) {
  BuildHud();
  Watch();
  Seconds(30.0f);
  // A null end stands for a video that fails without ever being displayed.
  struct {
    const char* what;
    void (test::ScriptedAdsKit::*end)();
  } endings[] = {{"failed to show", nullptr}, {"closed early", &test::ScriptedAdsKit::Hidden}};
  for (auto e : endings) {
    float left = sell->remainingTime;
    Press();
    EXPECT_EQ(sell->state, 2) << e.what;
    if (e.end) {
      adKit.Displayed();
      (adKit.*e.end)();
    } else {
      adKit.Failed();
    }
    EXPECT_EQ(sell->state, 1) << e.what;
    EXPECT_EQ(Label(), "+3 MIN") << e.what;
    Seconds(5.0f);
    // The first tier's countdown goes on where it was.
    EXPECT_NEAR(sell->remainingTime, left - 5.0f, 1.01f) << e.what;
    EXPECT_TRUE(hud->showingTimer) << e.what;
    EXPECT_FLOAT_EQ(gm->GetSellingFactor(), 1.2f) << e.what;
  }
  Watch();
  EXPECT_EQ(sell->state, 2);
}

TEST_F(HudExtraSellTest, TheBoughtExtraSellOutlastsTheCountdown) {
  BuildHud();
  Watch();
  Saved("fm4q_extra_sell", 1);
  // Five seconds past the two-minute tier: the tier is gone, yet the saved purchase keeps the
  // factor at 1.2.
  Seconds(125.0f);
  EXPECT_EQ(sell->state, 0);
  EXPECT_FLOAT_EQ(gm->GetSellingFactor(), 1.2f);
}

TEST_F(HudExtraSellTest, APressDuringTheMapTourLetsTheTourHandControlBack) {
  BuildHud();
  Mastery(1.0f);
  game::UIManager::instance->checkIfLevelNeedsToBeTransitioned.Raise();
  ASSERT_TRUE(hud->showingNextLevelFTUE);
  EXPECT_EQ(Stored(game::keys::kMoveToMap), 1);
  Seconds(2.0f);
  Watch();
  Seconds(8.0f);
  EXPECT_FALSE(hud->showingNextLevelFTUE);
  EXPECT_TRUE(joystick->gameObject().activeSelf());
  EXPECT_TRUE(steering->enabled());
  EXPECT_TRUE(gm->FTUEArrow->gameObject().activeSelf());
}

}  // namespace

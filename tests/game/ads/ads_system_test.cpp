// The ads system's pacing checks, its clocks on scaled game time, and the
// rewarded callbacks with their replacement rule, on a hand-driven adKit.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AdsFixture.h"
#include "engine/core/Log.h"

namespace {

using game::AbTestingManager;

class AdsSystemTest : public test::AdsFixture {
 protected:
  // Counts what each rewarded callback did.
  struct Offer {
    // The callbacks hold a pointer to this object, so an Offer has to outlive any request that may
    // still report to it.
    int granted = 0, started = 0, closed = 0, failed = 0;
    void Ask(game::AdsManager& ads, bool withCloseAndFail = false) {
      if (withCloseAndFail)
        ads.ShowRewardedVideo([this] { ++granted; }, [this] { ++started; }, [this] { ++closed; },
                              [this] { ++failed; });
      else
        ads.ShowRewardedVideo([this] { ++granted; }, [this] { ++started; });
    }
  };

  // Makes a real request each time. A true result has therefore also set the interstitial clock
  // back to zero, which matters to the next wait.
  bool InterstitialShown() {
    int before = adKit.interstitialShows;
    ads->ShowInterstitial();
    return adKit.interstitialShows > before;
  }

  engine::ScopedLogCapture log;
};

TEST_F(AdsSystemTest, TheFiveChecksEachHoldTheInterstitialBack) {
  struct Case {
    const char* name;
    // The saved level, which is one less than the level the ads count with.
    int level;
    float waited;
    std::function<void(game::Config&)> remote;
    int noAds;
    bool shown;
  };
  // Each held-back row spoils one condition of the passing first row. For the level check, saved
  // level 1 counts as 2: a start level of 2 holds the ad back because 2 >= 2, while 1.5 lets it
  // through.
  const Case cases[] = {
      {"all checks pass", 2, 181.0f, {}, 0, true},
      {"too soon after start", 2, 179.0f, {}, 0, false},
      {"Level 1: start level 2 >= 2", 1, 181.0f, {}, 0, false},
      {"Level 1 with start level 1.5", 1, 181.0f,
       [](game::Config& c) { c.interstitialStartLevel = 1.5f; }, 0, true},
      // The rewarded gap stays at 500 until the first rewarded request.
      {"rewarded gap above 500", 2, 181.0f, [](game::Config& c) { c.rvInterstitialTimer = 501.0f; },
       0, false},
      {"rewarded gap just under 500", 2, 181.0f,
       [](game::Config& c) { c.rvInterstitialTimer = 499.0f; }, 0, true},
      {"interstitial gap not reached", 2, 181.0f,
       [](game::Config& c) { c.interstitialTimer = 200.0f; }, 0, false},
      {"ads removed", 2, 181.0f, {}, 1, false},
  };
  LaunchAds();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the remote values of the row before, so that a changed gap or start level does not
    // leak into the next one.
    AbTestingManager::ResetRunState();
    if (c.remote) c.remote(AbTestingManager::AbConfig);
    Saved("fm4q_no_ads", c.noAds);
    Saved("Level", c.level);
    system->interstitialStartTimer = c.waited;
    system->currentInterstitialTimer = c.waited;
    // The kit's count runs on over the whole table, so each row compares against its own starting
    // value.
    int shows = adKit.interstitialShows;
    ads->ShowInterstitial();
    EXPECT_EQ(adKit.interstitialShows - shows, c.shown ? 1 : 0);
    if (c.shown) {
      EXPECT_EQ(adKit.interstitial->level, c.level + 1);
      // A shown interstitial restarts the gap.
      EXPECT_FLOAT_EQ(system->currentInterstitialTimer, 0.0f);
    }
  }
}

TEST_F(AdsSystemTest, InterstitialsKeepTheirGapAndWaitAfterARewardedPayout) {
  LaunchAds();
  PastTheStartTime();
  ASSERT_TRUE(InterstitialShown());
  EXPECT_TRUE(log.Contains("Ad: SHOWING AD after all pre-conditions passed"));
  // 89 s falls short of the gap and the further 2 s pass it, which places the limit between 89 s
  // and 91 s. The refused request in between must not restart the clock.
  Wait(89.0f);
  EXPECT_FALSE(InterstitialShown());
  Wait(2.0f);
  ASSERT_TRUE(InterstitialShown());

  // A payout resets the rewarded gap: 45 s of game time before the next one.
  Wait(100.0f);
  Offer offer;
  offer.Ask(*ads);
  adKit.Complete();
  EXPECT_FLOAT_EQ(system->currentDelayPassAfterRvShown, 0.0f);
  Wait(44.0f);
  EXPECT_FALSE(InterstitialShown());
  Wait(2.0f);
  EXPECT_TRUE(InterstitialShown());
}

TEST_F(AdsSystemTest, APausedGameStopsEveryClock) {
  LaunchAds();
  Offer offer;
  offer.Ask(*ads);  // the rewarded gap grows from now on
  Wait(10.0f);
  float interstitial = system->currentInterstitialTimer;
  float start = system->interstitialStartTimer;
  float gap = system->currentDelayPassAfterRvShown;
  // The rewarded gap stands at 500 until the first request, then grows with game time: 500 + 10.
  // The tolerance covers one 0.25 s frame.
  EXPECT_NEAR(gap, 510.0f, 0.3f);
  system->PauseTheGame();
  // Frames still run here but game time stands still. Clocks fed from real time would gain 300 s
  // and fail the three checks below.
  Wait(300.0f);
  EXPECT_FLOAT_EQ(system->currentInterstitialTimer, interstitial);
  EXPECT_FLOAT_EQ(system->interstitialStartTimer, start);
  EXPECT_FLOAT_EQ(system->currentDelayPassAfterRvShown, gap);
  EXPECT_FALSE(InterstitialShown());
  system->ResumeTheGame();
  // About 10 s before the pause and 180 s after it add up to more than the start time.
  Wait(180.0f);
  EXPECT_TRUE(InterstitialShown());
}

TEST_F(AdsSystemTest, AKitErrorIsLoggedAndStillCountsForPacing) {
  LaunchAds();
  PastTheStartTime();
  // The scripted kit takes the request and then throws. The system has to catch that, log it and
  // restart its clock as for a shown ad, so a broken kit is not asked again at every moment.
  adKit.throwOnInterstitial = true;
  ads->ShowInterstitial();
  EXPECT_TRUE(log.Contains("interstitial unit not loaded")) << log.text();
  EXPECT_TRUE(log.Contains("Ad: SHOWING AD after all pre-conditions passed"));
  EXPECT_FLOAT_EQ(system->currentInterstitialTimer, 0.0f);
}

TEST_F(AdsSystemTest, TheRewardIsGrantedWhicheverOfRewardAndCloseComesFirst) {
  LaunchAds(4);
  for (bool rewardFirst : {true, false}) {
    SCOPED_TRACE(rewardFirst ? "reward first" : "close first");
    Offer offer;
    offer.Ask(*ads, true);
    // The kit holds the last request, so this reference is good until the next Ask.
    const game::AdShowRequest& request = *adKit.rewarded;
    EXPECT_EQ(request.level, 5);
    EXPECT_EQ(request.placement, "rewarded_video_claim");
    EXPECT_TRUE(request.sendAdAnalytics);
    ASSERT_EQ(request.extraParams.size(), 1u);
    EXPECT_EQ(request.extraParams[0].first, "custom_param");
    EXPECT_EQ(request.extraParams[0].second, "custom_param_value");
    adKit.Displayed();
    adKit.Displayed();  // the start step runs once
    EXPECT_EQ(offer.started, 1);
    if (rewardFirst) {
      adKit.Reward();
      adKit.Hidden();
      EXPECT_EQ(offer.closed, 0);  // the payout cleared every callback
    } else {
      adKit.Hidden();
      EXPECT_EQ(offer.closed, 1);
      // The close has already been reported, so it must have left the grant callback in place for
      // this late reward.
      adKit.Reward();
    }
    EXPECT_EQ(offer.granted, 1);
    EXPECT_EQ(offer.failed, 0);
  }
  EXPECT_TRUE(log.Contains("Displayed Rewarded Ad :: Ad Unit ID = rv-unit\n"));
  EXPECT_TRUE(log.Contains("Received Reward :: Reward = 5 coins :: Ad Unit ID = rv-unit\n"));
  EXPECT_TRUE(log.Contains("Closed Rewarded Ad :: Ad Unit ID = rv-unit\n"));
}

TEST_F(AdsSystemTest, AFailedOrClosedVideoGrantsNothing) {
  LaunchAds();
  Offer failed;
  failed.Ask(*ads, true);
  adKit.Failed(204);
  // The repeated report must find the callbacks already cleared, which keeps the count at 1.
  adKit.Failed(204);
  EXPECT_EQ(failed.failed, 1);
  EXPECT_EQ(failed.granted, 0);
  EXPECT_TRUE(log.Contains(
      "error: Failed To Display Rewarded Ad :: Error = 204 :: Ad Unit ID = rv-unit\n"));

  Offer closed;  // as the offer buttons ask: no close or fail callback
  closed.Ask(*ads);
  adKit.Displayed();
  adKit.Hidden();
  EXPECT_EQ(closed.started, 1);
  EXPECT_EQ(closed.granted, 0);
  // Only a payout sets this clock to zero. A video closed early leaves it at 500 or more, so it
  // does not delay the next interstitial.
  EXPECT_GE(system->currentDelayPassAfterRvShown, 500.0f);  // no payout, no reset
}

TEST_F(AdsSystemTest, ASecondRequestReplacesTheFirstOnesCallbacks) {
  LaunchAds();
  Offer first, second;
  first.Ask(*ads, true);
  second.Ask(*ads, true);
  EXPECT_EQ(adKit.rewardedShows, 2);
  // The system keeps one set of callbacks. The kit reports on the second request, and nothing may
  // reach the first offer.
  adKit.Complete();
  EXPECT_EQ(first.granted + first.started + first.closed + first.failed, 0);
  EXPECT_EQ(second.granted, 1);
  EXPECT_EQ(second.started, 1);
}

TEST_F(AdsSystemTest, ARewardThatAsksForTheNextVideoKeepsItsCallbacks) {
  LaunchAds();
  Offer next;
  int firstGranted = 0;
  ads->ShowRewardedVideo(
      [&] {
        ++firstGranted;
        // Asks for a new video from inside the payout. The system has to drop the old callbacks
        // without wiping those set while the grant runs, or the second reward would be lost.
        next.Ask(*ads);
      },
      {});
  adKit.Reward();
  // The kit now holds the request made inside the grant, so these reports belong to the second
  // video.
  adKit.Complete();
  EXPECT_EQ(firstGranted, 1);
  EXPECT_EQ(next.granted, 1);
}

TEST_F(AdsSystemTest, EveryDisplayOfAnInterstitialRunsTheLastCallback) {
  LaunchAds();
  PastTheStartTime();
  int shown = 0;
  // Called on the system directly because the test wants its own display callback. Unlike the
  // rewarded start step, this callback is kept after its first run.
  system->ShowInterstitial([&] { ++shown; });
  adKit.InterstitialDisplayed();
  adKit.InterstitialDisplayed();
  EXPECT_EQ(shown, 2);
  EXPECT_TRUE(log.Contains("Displayed Interstitial Ad :: Ad Unit ID = is-unit\n"));
}

}  // namespace

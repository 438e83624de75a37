// The ads manager: the banner under the ad mode and the ads-removed flag at
// start and at each level start, the interstitial moments of each mode, and
// its subscriptions to the scene's game and offer managers.
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "engine/core/Log.h"

namespace {

using game::AdsManager;
using Moment = game::InterstitialMoment;

class AdsManagerTest : public test::AdsFixture {
 protected:
  // Takes the game through its own level end and change, so that the ads manager meets a real
  // level start and not a call made by the test.
  void NextLevel() {
    EndLevel(true);
    RunLevelChange();
  }
};

TEST_F(AdsManagerTest, TheAdModeDecidesTheBannerAndTheInterstitialMoments) {
  struct Case {
    int mode;
    bool banner;
    int momentsAsking;
    bool levelMapAsks;
  };
  // Mode 7 stands for a mode without interstitial rules: the banner still shows, but none of the
  // six moments asks. The queries are static and read the config directly, so no launch is needed.
  for (const Case& c : {Case{0, false, 0, false}, Case{1, true, 6, true}, Case{2, true, 2, true},
                        Case{7, true, 0, false}}) {
    SCOPED_TRACE(c.mode);
    game::AbTestingManager::AbConfig.ab_ads_placement = c.mode;
    int asking = 0;
    for (Moment m :
         {Moment::FactoryUpgraded, Moment::HarvesterUpgradePanelClosed, Moment::SkinsPanelClosed,
          Moment::HarvestSold, Moment::LevelMapNext, Moment::OutOfFuelPanelButton})
      asking += AdsManager::AsksForInterstitialAt(m) ? 1 : 0;
    EXPECT_EQ(asking, c.momentsAsking);
    EXPECT_EQ(AdsManager::AsksForInterstitialAt(Moment::LevelMapNext), c.levelMapAsks);
    // Mode 2 asks at only two of the moments, and closing the upgrade panel must not be one of
    // them.
    EXPECT_FALSE(c.mode == 2 &&
                 AdsManager::AsksForInterstitialAt(Moment::HarvesterUpgradePanelClosed));
    EXPECT_EQ(AdsManager::ModeShowsBanner(), c.banner);
  }
}

TEST_F(AdsManagerTest, ModeZeroNeverShowsTheBannerNotEvenAtALevelStart) {
  LaunchAds(2, 0);
  EXPECT_EQ(adKit.bannerShows, 0);
  // The manager asks for a hide even though no banner was ever shown, once at launch and once more
  // at each level start.
  EXPECT_EQ(adKit.bannerHides, 1);
  NextLevel();
  EXPECT_EQ(adKit.bannerShows, 0);
  EXPECT_EQ(adKit.bannerHides, 2);
}

TEST_F(AdsManagerTest, ALevelStartBringsBackABannerThatIsNoLongerOnScreen) {
  LaunchAds(2, 2);
  ASSERT_EQ(adKit.bannerShows, 1);
  // The system believes the kit's reports and not its own requests. Until this report the banner
  // does not count as shown.
  adKit.BannerDisplayed();
  EXPECT_TRUE(system->IsBannerShown());
  NextLevel();
  EXPECT_EQ(adKit.bannerShows, 1);  // still on screen: not asked again
  adKit.BannerHidden();
  EXPECT_FALSE(system->IsBannerShown());
  NextLevel();
  EXPECT_EQ(adKit.bannerShows, 2);
}

TEST_F(AdsManagerTest, RemovingAdsWhilePlayingHidesTheBannerAndStopsInterstitialsOnly) {
  LaunchAds(3, 1);
  adKit.BannerDisplayed();
  // Puts the clocks past their limits first, so that only the ads-removed flag can be what holds
  // the interstitial back below.
  PastTheStartTime();
  gm->OnNoAdsPurchased();
  EXPECT_EQ(adKit.bannerHides, 1);
  ads->ShowInterstitial();
  EXPECT_EQ(adKit.interstitialShows, 0);
  NextLevel();
  EXPECT_EQ(adKit.bannerShows, 1);
  // One hide came from the purchase and the second from the level start, which sees the flag and
  // hides instead of showing.
  EXPECT_EQ(adKit.bannerHides, 2);

  // Rewarded videos are the player's own choice, so the flag must leave them working and paying.
  int granted = 0;
  ads->ShowRewardedVideo([&] { ++granted; }, {});
  adKit.Complete();
  EXPECT_EQ(granted, 1);
}

TEST_F(AdsManagerTest, ARelaunchWithAdsRemovedStartsWithoutABanner) {
  // Must be saved before the launch, since the banner is decided as the manager starts.
  Saved("fm4q_no_ads", 1);
  LaunchAds(3, 1);
  EXPECT_EQ(adKit.bannerShows, 0);
  EXPECT_EQ(adKit.bannerHides, 1);
}

TEST_F(AdsManagerTest, ItFollowsTheOfferManagerOfTheCurrentSceneWhileEnabled) {
  LaunchAds();
  // While disabled the manager must not hear the purchase event; enabling it again has to restore
  // the subscription.
  ads->SetEnabled(false);
  iap->onNoAdsPurhasedSuccessfully.Raise();
  EXPECT_EQ(adKit.bannerHides, 0);
  ads->SetEnabled(true);
  iap->onNoAdsPurhasedSuccessfully.Raise();
  EXPECT_EQ(adKit.bannerHides, 1);

  // The game scene loaded again: a new offer manager in place of the old.
  world.Destroy(&iap->gameObject());
  Frame();
  auto* next = world.CreateObject("IAPManager")->AddComponent<game::IAPManager>();
  Frame();
  next->onNoAdsPurhasedSuccessfully.Raise();
  // A second hide proves that the manager now listens to the new offer manager, with no call from
  // the test to tell it so.
  EXPECT_EQ(adKit.bannerHides, 2);
}

TEST_F(AdsManagerTest, WithoutTheAdsSystemARewardedVideoFailsAtOnce) {
  LaunchAds();
  world.Destroy(&system->gameObject());
  Frame();
  engine::ScopedLogCapture log;
  int granted = 0, failed = 0;
  ads->ShowRewardedVideo([&] { ++granted; }, {}, {}, [&] { ++failed; });
  // Checked without running a frame: the failure callback has to run inside the call, or a waiting
  // offer would hang.
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(granted, 0);
  EXPECT_TRUE(log.Contains("Ads: no ads system in the game; a rewarded video skipped"))
      << log.text();
}

}  // namespace

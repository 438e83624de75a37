// The local ad service through its real placeholder: a rewarded video and an
// interstitial that play out in real time over a paused game, the touches
// they keep from the game, and the unavailable and failing ads.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/ads/LocalAdsKit.h"
#include "game/ads/VantorKitAdsSystem.h"
#include "game/offers/AdsManager.h"
#include "game/services/AbTestingManager.h"
#include "game/world/SceneWiring.h"
#include "ui/UiScene.h"

namespace {

using game::AdAvailability;

// Runs the ads components against the real local kit in a UI scene, so the reports come from the
// kit's own frames and not from the test.
class LocalAdsKitTest : public testing::Test {
 protected:
  LocalAdsKitTest() {
    game::AbTestingManager::ResetRunState();
    game::InstallSceneWiring(world);
  }

  void Launch(AdAvailability availability) {
    // Has to come before the components are made, because the first frame already asks for the
    // banner. The placeholder lasts 3 s.
    kit.Configure({3.0f, availability});
    world.store().SetInt("Level", 2);
    system = world.CreateObject("VantorKitAdsSystem")->AddComponent<game::VantorKitAdsSystem>(kit);
    ads = world.CreateObject("AdsManager")->AddComponent<game::AdsManager>();
    scene.Frame();
    scene.Frame();  // the kit's reports on the banner
  }
  // Steps of real time; the game's own time may stand still.
  void Run(float seconds) { world.RunFrames(static_cast<int>(seconds / 0.1f + 0.5f), 0.1f); }
  // Sets both clocks past the pacing limits, so an interstitial is not held back for lack of play
  // time.
  void PacingPassed() {
    system->interstitialStartTimer = 181.0f;
    system->currentInterstitialTimer = 181.0f;
  }
  void AskForVideo() {
    ads->ShowRewardedVideo([this] { ++granted; }, [this] { ++started; }, [this] { ++closed; },
                           [this] { ++failed; });
  }
  bool PlaceholderUp() const { return kit.placeholder() && kit.placeholder()->activeInHierarchy(); }
  // Needs a placeholder that has already been made, so the tests call it after a video or
  // interstitial was put up.
  std::string KindLine() const {
    return kit.placeholder()
        ->transform()
        .Find("Kind")
        ->gameObject()
        .GetComponent<engine::Text>()
        ->text();
  }
  // Where `line` first appears in the log, or npos.
  size_t At(const std::string& line) const { return log.text().find(line); }

  // The order of these members matters: the world reference comes from the scene and the kit from
  // the world, and each must exist before the next is set.
  engine::test::UiScene scene;
  engine::World& world = scene.world;
  game::LocalAdsKit& kit = world.system<game::LocalAdsKit>();
  game::VantorKitAdsSystem* system = nullptr;
  game::AdsManager* ads = nullptr;
  int granted = 0, started = 0, closed = 0, failed = 0;
  engine::ScopedLogCapture log;
};

TEST_F(LocalAdsKitTest, ARewardedVideoCountsDownInRealTimeOverAPausedGameThenPays) {
  Launch(AdAvailability::Available);
  int clicks = 0;
  // Lies under the middle of the placeholder, to show whether a tap gets through.
  scene.AddButton("GameButton", nullptr, engine::Vec2(540.0f, 960.0f), engine::Vec2(300.0f),
                  &clicks);
  // Game time stops, so the countdown can finish only if it runs on real time.
  world.time().SetTimeScale(0.0f);
  AskForVideo();
  ASSERT_TRUE(PlaceholderUp());
  EXPECT_EQ(kit.CountdownText(), "3");
  EXPECT_EQ(KindLine(), "Rewarded video");
  // The display report arrives with a frame and not inside the request.
  scene.Frame();
  EXPECT_EQ(started, 1);
  scene.Tap(engine::Vec2(540.0f, 960.0f));
  EXPECT_EQ(clicks, 0);  // the backdrop takes it

  // An interstitial moment while the video is up does not cut it short.
  PacingPassed();
  ads->ShowInterstitial();
  EXPECT_TRUE(log.Contains("interstitial asked for while another ad is on screen")) << log.text();

  // About 1.5 s of the 3 s remain, and the countdown shows the part second rounded up to 2.
  Run(1.5f);
  EXPECT_EQ(kit.CountdownText(), "2");
  // 2.8 s have now run, plus a few short frames: still under 3 s, so nothing may be paid yet. The
  // next 0.3 s go past the end.
  Run(1.3f);
  EXPECT_TRUE(PlaceholderUp());
  EXPECT_EQ(granted, 0);
  Run(0.3f);
  EXPECT_FALSE(PlaceholderUp());
  EXPECT_EQ(granted, 1);
  EXPECT_EQ(closed, 0);  // the payout came first and cleared the close
  EXPECT_EQ(failed, 0);
  size_t displayed = At("Displayed Rewarded Ad :: Ad Unit ID = local-rewarded\n");
  size_t reward = At("Received Reward :: Reward = 1 reward :: Ad Unit ID = local-rewarded\n");
  size_t hidden = At("Closed Rewarded Ad :: Ad Unit ID = local-rewarded\n");
  // Only the last line needs its own check. npos is the largest size_t, so a missing earlier line
  // would fail one of the comparisons below.
  ASSERT_NE(hidden, std::string::npos) << log.text();
  EXPECT_LT(displayed, reward);
  EXPECT_LT(reward, hidden);

  // The same tap as before now reaches the button, so the backdrop no longer takes input.
  scene.Tap(engine::Vec2(540.0f, 960.0f));
  EXPECT_EQ(clicks, 1);
}

TEST_F(LocalAdsKitTest, AnInterstitialShowsItsPlaceholderAndCloses) {
  Launch(AdAvailability::Available);
  int shown = 0;
  PacingPassed();
  system->ShowInterstitial([&] { ++shown; });
  ASSERT_TRUE(PlaceholderUp());
  EXPECT_EQ(KindLine(), "Interstitial");
  scene.Frame();
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(log.Contains("Displayed Interstitial Ad :: Ad Unit ID = local-interstitial\n"));
  // Just over the 3 s that the placeholder lasts.
  Run(3.1f);
  EXPECT_FALSE(PlaceholderUp());
}

TEST_F(LocalAdsKitTest, WithoutAdsNothingShowsAndEachAdFailsAtOnce) {
  Launch(AdAvailability::Unavailable);
  EXPECT_FALSE(system->IsBannerShown());
  // The kit may have made no banner at all or an inactive one; both pass.
  EXPECT_FALSE(kit.banner() && kit.banner()->activeSelf());
  EXPECT_TRUE(log.Contains("Ads: no banner available (error 204)"));
  EXPECT_FALSE(ads->IsRewardedVideoLoaded());

  AskForVideo();
  EXPECT_FALSE(PlaceholderUp());
  // The failure, like other reports, is given a frame to arrive.
  scene.Frame();
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(started + granted, 0);
  EXPECT_TRUE(log.Contains(
      "error: Failed To Display Rewarded Ad :: Error = 204 :: Ad Unit ID = local-rewarded\n"));

  PacingPassed();
  ads->ShowInterstitial();
  scene.Frame();
  EXPECT_FALSE(PlaceholderUp());
  EXPECT_TRUE(log.Contains("Ads: no interstitial available (error 204)"));
  // The request set the clock to zero and the single frame since then added 1/60 s. An ad that was
  // not available still starts a new gap.
  EXPECT_FLOAT_EQ(system->currentInterstitialTimer, 1.0f / 60.0f);  // counted as shown
}

TEST_F(LocalAdsKitTest, FailingAdsShowThePlaceholderThenEndWithoutAReward) {
  // In this mode rewarded videos take turns: the first fails to display and the second displays
  // but closes early, so the order of the two requests matters.
  Launch(AdAvailability::Fail);
  EXPECT_FALSE(system->IsBannerShown());

  AskForVideo();  // the first fails to display
  ASSERT_TRUE(PlaceholderUp());
  EXPECT_EQ(KindLine(), "Rewarded video - fails to display");
  Run(3.1f);
  EXPECT_FALSE(PlaceholderUp());
  EXPECT_EQ(failed, 1);
  // Neither count goes down, so a sum of 0 means that neither callback ran.
  EXPECT_EQ(started + granted, 0);
  EXPECT_TRUE(
      log.Contains("Failed To Display Rewarded Ad :: Error = 500 :: Ad Unit ID = local-rewarded"));

  AskForVideo();  // the second closes before its reward
  EXPECT_EQ(KindLine(), "Rewarded video - closes before the reward");
  Run(3.1f);
  // This time the video does display, so the start and close callbacks run and only the grant is
  // left out.
  EXPECT_EQ(started, 1);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(granted, 0);
  EXPECT_TRUE(log.Contains("Closed Rewarded Ad :: Ad Unit ID = local-rewarded"));

  int shown = 0;
  PacingPassed();
  system->ShowInterstitial([&] { ++shown; });
  ASSERT_TRUE(PlaceholderUp());
  Run(3.1f);
  EXPECT_FALSE(PlaceholderUp());
  // The placeholder was on screen, but the kit reported a failure and no display, so the display
  // callback must stay silent.
  EXPECT_EQ(shown, 0);
  EXPECT_TRUE(log.Contains("Ads: the interstitial failed to display (error 500)"));
}

TEST_F(LocalAdsKitTest, TheBannerIsAThinStripAlongTheBottomUntilHidden) {
  Launch(AdAvailability::Available);
  ASSERT_TRUE(kit.banner() && kit.banner()->activeInHierarchy());
  EXPECT_TRUE(system->IsBannerShown());
  engine::Rect strip = kit.banner()->GetComponent<engine::RectTransform>()->screenRect();
  engine::Vec2 screen = scene.canvas->screenSize();
  EXPECT_NEAR(strip.x, 0.0f, 0.5f);
  EXPECT_NEAR(strip.width, screen.x, 0.5f);
  // Screen y grows upwards from the bottom edge, so 0 puts the strip at the very bottom.
  EXPECT_NEAR(strip.y, 0.0f, 0.5f);
  EXPECT_LT(strip.height, screen.y * 0.1f);
  ads->HideBannerAd();
  // The strip goes at once, while the system learns of it only from the kit's report in the next
  // frame.
  EXPECT_FALSE(kit.banner()->activeInHierarchy());
  scene.Frame();
  EXPECT_FALSE(system->IsBannerShown());
}

}  // namespace

// The ad service of the desktop and browser builds. A full-screen ad is a
// placeholder over everything in the window (its own top canvas: a dark
// backdrop that takes every touch, "Advertisement" and a countdown of whole
// seconds of real time, so a paused game does not hold it up); when the
// countdown ends the ad reports displayed -> reward received (rewarded only)
// -> hidden. The banner is a thin strip along the bottom of the screen.
//
// Availability (LocalAdsSettings) lets every outcome be played:
// - unavailable: nothing is shown and the ad fails to display at once;
// - fail: the placeholder shows, then the ad ends without a reward.
//   Rewarded videos take turns between failing to display and closing
//   before the reward; interstitials fail to display; banners never show.
//
// Callbacks come from the kit's frame tick, after the show call returned.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/WorldSystem.h"
#include "game/ads/AdsKit.h"
#include "game/ads/LocalAdsSettings.h"

namespace engine {
class Text;
class World;
}  // namespace engine

namespace game {

class LocalAdsKit final : public AdsKit, public engine::WorldSystem {
 public:
  static constexpr int kSortOrder = 1000;  // above every game canvas
  static constexpr const char* kRewardedUnit = "local-rewarded";
  static constexpr const char* kInterstitialUnit = "local-interstitial";
  static constexpr const char* kBannerUnit = "local-banner";

  explicit LocalAdsKit(engine::World& world) : world_(world) {}

  void Configure(const LocalAdsSettings& settings) { settings_ = settings; }
  const LocalAdsSettings& settings() const { return settings_; }

  void ShowRewarded(std::shared_ptr<AdShowRequest> request) override;
  bool IsRewardedReady() const override;
  void ShowInterstitial(std::shared_ptr<AdShowRequest> request) override;
  void ShowBanner(std::shared_ptr<AdShowRequest> request) override;
  void HideBanner() override;

  void OnAfterUpdate(engine::World& world) override;

  // What is on screen; none until the first ad.
  engine::GameObject* placeholder() const { return placeholder_.get(); }
  engine::GameObject* banner() const { return banner_.get(); }
  bool IsShowingFullScreenAd() const { return showing_.has_value(); }
  std::string CountdownText() const;

 private:
  enum class Outcome { Complete, FailToDisplay, CloseEarly };
  struct FullScreenAd {
    std::shared_ptr<AdShowRequest> request;
    const char* adUnit;
    bool rewarded;
    Outcome outcome;
    double endsAt;
  };

  void ShowFullScreen(std::shared_ptr<AdShowRequest> request, bool rewarded);
  Outcome NextOutcome(bool rewarded);
  void Finish();
  void Later(std::function<void()> report) { reports_.push_back(std::move(report)); }
  void FailLater(const std::shared_ptr<AdShowRequest>& request, const char* adUnit, int code);
  void EnsureUi();

  engine::World& world_;
  LocalAdsSettings settings_;
  std::optional<FullScreenAd> showing_;
  std::shared_ptr<AdShowRequest> bannerRequest_;
  int failedRewardedAds_ = 0;
  std::vector<std::function<void()>> reports_;
  engine::Handle<engine::GameObject> root_;
  engine::Handle<engine::GameObject> placeholder_;
  engine::Handle<engine::GameObject> banner_;
  engine::Handle<engine::Text> kindText_;
  engine::Handle<engine::Text> countdownText_;
};

}  // namespace game

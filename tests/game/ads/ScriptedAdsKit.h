// An ad kit driven by the test: it records what was asked of it and raises
// the request's callbacks only when the test says so, in any order.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "game/ads/AdsKit.h"

namespace test {

class ScriptedAdsKit : public game::AdsKit {
 public:
  void ShowRewarded(std::shared_ptr<game::AdShowRequest> request) override {
    ++rewardedShows;
    rewarded = std::move(request);
  }
  bool IsRewardedReady() const override { return ready; }
  void ShowInterstitial(std::shared_ptr<game::AdShowRequest> request) override {
    ++interstitialShows;
    interstitial = std::move(request);
    if (throwOnInterstitial) throw std::runtime_error("interstitial unit not loaded");
  }
  void ShowBanner(std::shared_ptr<game::AdShowRequest> request) override {
    ++bannerShows;
    banner = std::move(request);
  }
  void HideBanner() override { ++bannerHides; }

  // The kit's reports on the last requests.
  void Displayed() { rewarded->displayed.Raise("rv-unit"); }
  void Reward() { rewarded->rewardReceived.Raise("rv-unit", game::AdReward{"coins", 5}); }
  void Hidden() { rewarded->hidden.Raise("rv-unit"); }
  void Failed(int code = 204) { rewarded->failedToDisplay.Raise("rv-unit", code); }
  void InterstitialDisplayed() { interstitial->displayed.Raise("is-unit"); }
  void BannerDisplayed() { banner->displayed.Raise("banner-unit"); }
  void BannerHidden() { banner->hidden.Raise("banner-unit"); }
  // A rewarded video that plays to its end.
  void Complete() {
    Displayed();
    Reward();
    Hidden();
  }

  bool ready = true;
  bool throwOnInterstitial = false;
  int rewardedShows = 0, interstitialShows = 0, bannerShows = 0, bannerHides = 0;
  std::shared_ptr<game::AdShowRequest> rewarded, interstitial, banner;
};

}  // namespace test

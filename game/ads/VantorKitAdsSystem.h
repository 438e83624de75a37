// The only part of the game that talks to the ad kit: it owns the three
// reusable show requests and the callbacks waiting on them, and runs the
// pacing clocks (scaled game time, so a paused game stands still) that decide
// whether an interstitial may be shown now. It survives scene loads; a
// second copy removes itself.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "game/ads/AdsKit.h"

namespace game {

class VantorKitAdsSystem : public engine::Component {
 public:
  using Callback = std::function<void()>;

  static inline VantorKitAdsSystem* Instance = nullptr;
  static constexpr float kStartTimerCap = 2000.0f;
  static constexpr float kRewardedGapAtStart = 500.0f;

  // The kit must outlive the component.
  explicit VantorKitAdsSystem(AdsKit& kit) : kit_(&kit) {}

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void ShowRewardedVideo(Callback onRewardedVideoAction, Callback onRewardedVideoStart,
                         Callback onRewardedVideoClose = {}, Callback onRewardedVideoFail = {});
  bool IsRewardedVideoLoaded() const;
  bool IsBannerShown() const { return isBannerAdShown; }
  void ShowBanner();
  void HideBanner();
  // Shows one only when every pacing check passes; otherwise nothing happens.
  void ShowInterstitial(Callback onSuccess);

  // The kit's callbacks.
  void OnRewardedVideoDisplay(const std::string& adUnitId);
  void OnReceivedReward(const std::string& adUnitId, const AdReward& reward);
  void OnRewardedVideoHidden(const std::string& adUnitId);
  void OnFailedToDisplayRewardedVideo(const std::string& adUnitId, int error);
  void OnInterstitialDisplayed(const std::string& adUnitId);
  void OnBannerAdDisplayed(const std::string& adUnitId);
  void OnBannerAdHide(const std::string& adUnitId);

  // Not called by the game's own logic.
  void PauseTheGame();
  void ResumeTheGame();

  // Pacing clocks, in seconds of game time.
  float currentInterstitialTimer = 0.0f;
  float interstitialStartTimer = 0.0f;
  float currentDelayPassAfterRvShown = 0.0f;
  bool isBannerAdShown = false;
  bool isRewardedVideoShown = false;

  Callback onInterstitialShown;
  Callback onRewardedVideoShown;
  Callback onRewardedVideoStarted;
  Callback onRewardedVideoClosed;
  Callback onRewardedVideoFailed;

  const AdShowRequest* rewardedRequest() const { return _ShowRewardedAdRequest.get(); }
  const AdShowRequest* interstitialRequest() const { return _ShowInterstitialAdRequest.get(); }

 private:
  // The four start-up steps; Start runs them, or the first show before it.
  void Initialise();
  bool InterstitialAllowed() const;
  int Level() const;

  AdsKit* kit_;
  bool duplicate_ = false;
  std::shared_ptr<AdShowRequest> _ShowRewardedAdRequest;
  std::shared_ptr<AdShowRequest> _ShowInterstitialAdRequest;
  std::shared_ptr<AdShowRequest> _ShowBannerAdRequest;
};

}  // namespace game

/*
 * Stands between the game and the ad kit. A show call stores the game's callbacks, writes the
 * current level into a reusable request and hands that to the kit; the kit's events later reach
 * the handlers here, which run the stored callbacks. Update moves the pacing clocks on, and
 * InterstitialAllowed compares them with the remote configuration. Initialise must come before a
 * request is used, so each show call runs it first.
 */
#include "game/ads/VantorKitAdsSystem.h"

#include <exception>
#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/SingleInstance.h"
#include "engine/scene/World.h"
#include "game/model/SavedKeys.h"
#include "game/services/AbTestingManager.h"

namespace game {
namespace {

// Runs a one-shot callback after taking it out of its slot, so that a
// callback which asks for the next ad keeps the callbacks it just set.
void RunOnce(VantorKitAdsSystem::Callback& slot) {
  VantorKitAdsSystem::Callback fn = std::move(slot);
  // A moved-from std::function may still hold something, so the slot is emptied by hand. This has
  // to come before the call, or it would wipe a callback that fn has just set.
  slot = nullptr;
  if (fn) fn();
}

}  // namespace

// The flag keeps a second copy from making requests in Start or running clocks in Update.
void VantorKitAdsSystem::Awake() { duplicate_ = !engine::ClaimPersistentInstance(Instance, this); }

void VantorKitAdsSystem::Start() {
  if (!duplicate_) Initialise();
}

void VantorKitAdsSystem::OnDestroy() { engine::ReleaseInstance(Instance, this); }

void VantorKitAdsSystem::Initialise() {
  // The first request doubles as the mark that this has run; a second pass would replace requests
  // the kit may still hold and restart the gap clock.
  if (_ShowRewardedAdRequest) return;
  _ShowRewardedAdRequest = std::make_shared<AdShowRequest>();
  _ShowInterstitialAdRequest = std::make_shared<AdShowRequest>();
  _ShowBannerAdRequest = std::make_shared<AdShowRequest>();
  // Starts at 500 seconds, so before the first reward a configured gap of up to 500 does not hold
  // an interstitial back.
  currentDelayPassAfterRvShown = kRewardedGapAtStart;
  _ShowInterstitialAdRequest->displayed.Add(this, &VantorKitAdsSystem::OnInterstitialDisplayed);
  AdShowRequest& rewarded = *_ShowRewardedAdRequest;
  rewarded.displayed.Add(this, &VantorKitAdsSystem::OnRewardedVideoDisplay);
  rewarded.hidden.Add(this, &VantorKitAdsSystem::OnRewardedVideoHidden);
  rewarded.failedToDisplay.Add(this, &VantorKitAdsSystem::OnFailedToDisplayRewardedVideo);
  rewarded.rewardReceived.Add(this, &VantorKitAdsSystem::OnReceivedReward);
  _ShowBannerAdRequest->displayed.Add(this, &VantorKitAdsSystem::OnBannerAdDisplayed);
  _ShowBannerAdRequest->hidden.Add(this, &VantorKitAdsSystem::OnBannerAdHide);
  rewarded.sendAdAnalytics = true;
  rewarded.placement = "rewarded_video_claim";
  rewarded.level = 42;  // replaced before every show
  rewarded.extraParams = {{"custom_param", "custom_param_value"}};
}

void VantorKitAdsSystem::Update() {
  if (duplicate_) return;
  float dt = world().time().deltaTime();
  currentInterstitialTimer += dt;
  // Stops once it reaches 2000, so a configured start time has to stay within that to be met.
  if (interstitialStartTimer < kStartTimerCap) interstitialStartTimer += dt;
  // Runs from the first rewarded request on, and starts again from zero when a reward arrives.
  if (isRewardedVideoShown) currentDelayPassAfterRvShown += dt;
}

int VantorKitAdsSystem::Level() const { return Saved<int>(world().store(), keys::kLevel).Get(); }

// Every test must pass. A clock equal to its limit is enough, and a saved no-ads value of 1 blocks
// the ad whatever the clocks say.
bool VantorKitAdsSystem::InterstitialAllowed() const {
  const Config& config = AbTestingManager::AbConfig;
  if (interstitialStartTimer < config.interstitialStartTime) return false;
  // The saved level counts from zero, hence the + 1. With a start level of 3, saved level 2 gives
  // 3 >= 3 and is refused; saved level 3 gives 4 and passes.
  if (config.interstitialStartLevel >= static_cast<float>(Level() + 1)) return false;
  if (currentInterstitialTimer < config.interstitialTimer) return false;
  if (currentDelayPassAfterRvShown < config.rvInterstitialTimer) return false;
  return Saved<int>(world().store(), keys::kNoAds).Get() != 1;
}

// When a check fails, onSuccess is dropped and the callback of the last allowed interstitial stays
// in place.
void VantorKitAdsSystem::ShowInterstitial(Callback onSuccess) {
  Initialise();
  if (!InterstitialAllowed()) return;
  _ShowInterstitialAdRequest->level = Level() + 1;
  try {
    kit_->ShowInterstitial(_ShowInterstitialAdRequest);
  } catch (const std::exception& e) {
    // A failed show still counts for pacing, so the player is not asked again at once.
    engine::Log::Error(e.what());
  }
  engine::Log::Info("Ad: SHOWING AD after all pre-conditions passed");
  currentInterstitialTimer = 0.0f;
  // Stored after the kit call, which works because the kit answers later. A kit that raised
  // displayed inside the call would run the previous callback.
  onInterstitialShown = std::move(onSuccess);
}

// No pacing check applies here. The callbacks are in place before the kit is called, and each show
// replaces all four, so an omitted one clears what an earlier show left.
void VantorKitAdsSystem::ShowRewardedVideo(Callback onRewardedVideoAction,
                                           Callback onRewardedVideoStart,
                                           Callback onRewardedVideoClose,
                                           Callback onRewardedVideoFail) {
  Initialise();
  _ShowRewardedAdRequest->level = Level() + 1;
  // An earlier request that never finished loses its callbacks to this one.
  onRewardedVideoShown = std::move(onRewardedVideoAction);
  onRewardedVideoStarted = std::move(onRewardedVideoStart);
  onRewardedVideoClosed = std::move(onRewardedVideoClose);
  onRewardedVideoFailed = std::move(onRewardedVideoFail);
  isRewardedVideoShown = true;
  kit_->ShowRewarded(_ShowRewardedAdRequest);
}

bool VantorKitAdsSystem::IsRewardedVideoLoaded() const { return kit_->IsRewardedReady(); }

void VantorKitAdsSystem::ShowBanner() {
  Initialise();
  kit_->ShowBanner(_ShowBannerAdRequest);
}

void VantorKitAdsSystem::HideBanner() { kit_->HideBanner(); }

void VantorKitAdsSystem::OnRewardedVideoDisplay(const std::string& adUnitId) {
  engine::Log::Info("Displayed Rewarded Ad :: Ad Unit ID = ", adUnitId);
  RunOnce(onRewardedVideoStarted);
}

// Empties all four slots before the grant runs, so the grant may ask for another video and keep
// its new callbacks. A hidden event that follows the reward finds no close callback, so with that
// order the close callback means closed without a reward.
void VantorKitAdsSystem::OnReceivedReward(const std::string& adUnitId, const AdReward& reward) {
  engine::Log::Info("Received Reward :: Reward = ", reward.ToString(),
                    " :: Ad Unit ID = ", adUnitId);
  currentDelayPassAfterRvShown = 0.0f;
  Callback grant = std::move(onRewardedVideoShown);
  onRewardedVideoShown = nullptr;
  onRewardedVideoStarted = nullptr;
  onRewardedVideoClosed = nullptr;
  onRewardedVideoFailed = nullptr;
  if (grant) grant();
}

void VantorKitAdsSystem::OnRewardedVideoHidden(const std::string& adUnitId) {
  engine::Log::Info("Closed Rewarded Ad :: Ad Unit ID = ", adUnitId);
  // The reward stays: the kit may report it after the close.
  Callback closed = std::move(onRewardedVideoClosed);
  onRewardedVideoClosed = nullptr;
  onRewardedVideoFailed = nullptr;
  if (closed) closed();
}

void VantorKitAdsSystem::OnFailedToDisplayRewardedVideo(const std::string& adUnitId, int error) {
  engine::Log::Error("Failed To Display Rewarded Ad :: Error = ", error,
                     " :: Ad Unit ID = ", adUnitId);
  // Taken out before the slots are cleared and run last, so a failure callback may try again at
  // once.
  Callback failed = std::move(onRewardedVideoFailed);
  onRewardedVideoClosed = nullptr;
  onRewardedVideoFailed = nullptr;
  if (failed) failed();
}

void VantorKitAdsSystem::OnInterstitialDisplayed(const std::string& adUnitId) {
  engine::Log::Info("Displayed Interstitial Ad :: Ad Unit ID = ", adUnitId);
  // Kept: it stands for the last interstitial that passed the checks.
  if (onInterstitialShown) {
    // Runs a copy, because the callback may ask for another interstitial and so replace the slot
    // while it is still running.
    Callback shown = onInterstitialShown;
    shown();
  }
}

// Follows the kit's report, not the ShowBanner call, so IsBannerShown stays false until the report
// arrives and also when no banner came.
void VantorKitAdsSystem::OnBannerAdDisplayed(const std::string&) { isBannerAdShown = true; }

void VantorKitAdsSystem::OnBannerAdHide(const std::string&) { isBannerAdShown = false; }

void VantorKitAdsSystem::PauseTheGame() { world().time().SetTimeScale(0.0f); }

// Sets the scale to 1, not to what it was before the pause.
void VantorKitAdsSystem::ResumeTheGame() { world().time().SetTimeScale(1.0f); }

}  // namespace game

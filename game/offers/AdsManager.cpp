/*
 * Routes ad requests to the ads system and keeps the banner matched to the ad mode and the
 * ads-removed flag. Start decides the banner once. After that a level start re-applies the rule
 * and a no-ads purchase hides the banner. Those two events come from scene managers that can be
 * replaced, so Update keeps moving the subscriptions to the current ones. Requests made without an
 * ads system are logged and dropped.
 */
#include "game/offers/AdsManager.h"

#include "engine/core/Log.h"
#include "engine/scene/SingleInstance.h"
#include "engine/scene/World.h"
#include "game/ads/VantorKitAdsSystem.h"
#include "game/core/GameManager.h"
#include "game/model/SavedKeys.h"
#include "game/offers/IAPManager.h"
#include "game/services/AbTestingManager.h"

namespace game {
namespace {

VantorKitAdsSystem* Kit(const engine::Handle<VantorKitAdsSystem>& system, const char* what) {
  VantorKitAdsSystem* kit = system.get();
  if (!kit) engine::Log::Error("Ads: no ads system in the game; ", what, " skipped");
  return kit;
}

}  // namespace

// A copy that fails the claim is marked here, so Start leaves started_ false and the copy never
// subscribes or touches the banner.
void AdsManager::Awake() { duplicate_ = !engine::ClaimPersistentInstance(Instance, this); }

void AdsManager::OnEnable() {
  // Before Start this does nothing. On a later enable it restores the subscriptions that OnDisable
  // dropped.
  if (started_) FollowSceneManagers();
}

void AdsManager::Start() {
  if (duplicate_) return;
  started_ = true;
  FollowSceneManagers();
  if (!ModeShowsBanner() || AdsRemoved())
    HideBannerAd();
  else
    ShowBannerAd();
}

void AdsManager::Update() {
  if (started_) FollowSceneManagers();
}

void AdsManager::OnDisable() { Unsubscribe(); }

void AdsManager::OnDestroy() { engine::ReleaseInstance(Instance, this); }

void AdsManager::FollowSceneManagers() {
  engine::Handle<GameManager> gm(gameManager.get());
  // The private handles remember which managers hold our subscriptions. Only a difference moves
  // them, so running this every frame does not add a handler twice.
  if (gm != gameManager_) {
    if (GameManager* old = gameManager_.get())
      old->OnLevelStarted.Remove(this, &AdsManager::UpdateBannerAdIfNotYetShown);
    if (gm) gm->OnLevelStarted.Add(this, &AdsManager::UpdateBannerAdIfNotYetShown);
    gameManager_ = gm;
  }
  engine::Handle<IAPManager> offers(iapManager.get());
  if (offers != offers_) {
    if (IAPManager* old = offers_.get())
      old->onNoAdsPurhasedSuccessfully.Remove(this, &AdsManager::HideBannerAd);
    if (offers) offers->onNoAdsPurhasedSuccessfully.Add(this, &AdsManager::HideBannerAd);
    offers_ = offers;
  }
}

void AdsManager::Unsubscribe() {
  if (GameManager* gm = gameManager_.get())
    gm->OnLevelStarted.Remove(this, &AdsManager::UpdateBannerAdIfNotYetShown);
  if (IAPManager* offers = offers_.get())
    offers->onNoAdsPurhasedSuccessfully.Remove(this, &AdsManager::HideBannerAd);
  // Clearing the remembered handles makes the next FollowSceneManagers see the same managers as
  // new and subscribe again.
  gameManager_ = nullptr;
  offers_ = nullptr;
}

bool AdsManager::AsksForInterstitialAt(InterstitialMoment moment) {
  switch (AbTestingManager::AbConfig.ab_ads_placement) {
    case 1:
      return true;
    case 2:
      return moment == InterstitialMoment::LevelMapNext ||
             moment == InterstitialMoment::OutOfFuelPanelButton;
    // A mode such as 3 asks for no interstitials here, yet ModeShowsBanner still gives it a
    // banner.
    default:
      return false;
  }
}

bool AdsManager::ModeShowsBanner() { return AbTestingManager::AbConfig.ab_ads_placement != 0; }

bool AdsManager::AdsRemoved() const { return Saved<int>(world().store(), keys::kNoAds).Get() == 1; }

void AdsManager::ShowRewardedVideo(Callback onSuccess, Callback onStart, Callback onClose,
                                   Callback onFail) {
  if (VantorKitAdsSystem* kit = Kit(adsSystem, "a rewarded video")) {
    kit->ShowRewardedVideo(std::move(onSuccess), std::move(onStart), std::move(onClose),
                           std::move(onFail));
  } else if (onFail) {
    // Without an ads system the failure is reported before this call returns, so callers must set
    // their waiting state first.
    onFail();
  }
}

bool AdsManager::IsRewardedVideoLoaded() const {
  VantorKitAdsSystem* kit = adsSystem.get();
  return kit && kit->IsRewardedVideoLoaded();
}

void AdsManager::ShowInterstitial() {
  if (VantorKitAdsSystem* kit = Kit(adsSystem, "an interstitial"))
    kit->ShowInterstitial([self = handleAs<AdsManager>()] {
      if (AdsManager* ads = self.get()) ads->OnInterstitialSuccessCallback();
    });
}

void AdsManager::ShowInterstitialAccordingly() { ShowInterstitial(); }

void AdsManager::ShowBannerAd() {
  if (VantorKitAdsSystem* kit = Kit(adsSystem, "the banner")) kit->ShowBanner();
}

void AdsManager::HideBannerAd() {
  if (VantorKitAdsSystem* kit = Kit(adsSystem, "hiding the banner")) kit->HideBanner();
}

void AdsManager::UpdateBannerAdIfNotYetShown() {
  if (!ModeShowsBanner() || AdsRemoved()) {
    HideBannerAd();
    return;
  }
  VantorKitAdsSystem* kit = Kit(adsSystem, "the banner");
  // A banner already on screen is left alone instead of being requested again at each level start.
  if (kit && !kit->IsBannerShown()) kit->ShowBanner();
}

}  // namespace game

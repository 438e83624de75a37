// The game's entry point to ads: rewarded videos with the caller's own
// callbacks, interstitials at the game's moments (the pacing checks decide),
// and the banner kept in line with the ad mode (Config.ab_ads_placement) and
// the ads-removed flag. It survives scene loads; a second copy removes
// itself. It follows whichever game manager and offer manager the current
// scene has, so a reloaded game scene keeps the banner rules.
#pragma once

#include <functional>
#include "engine/scene/Object.h"

#include "engine/scene/Component.h"

namespace game {

class VantorKitAdsSystem;

class GameManager;
class IAPManager;

// The moments at which the game asks for an interstitial.
enum class InterstitialMoment {
  FactoryUpgraded,
  HarvesterUpgradePanelClosed,
  SkinsPanelClosed,
  HarvestSold,
  LevelMapNext,          // level transition
  OutOfFuelPanelButton,  // level transition
};

class AdsManager : public engine::Component {
 public:
  using Callback = std::function<void()>;

  static inline AdsManager* Instance = nullptr;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Whether the current ad mode asks for an interstitial at `moment`: mode 1
  // at all six, mode 2 at the two level transitions, any other mode at none.
  static bool AsksForInterstitialAt(InterstitialMoment moment);
  // Mode 0 has no banner; every other mode has one.
  static bool ModeShowsBanner();
  // The ads-removed flag of this device.
  bool AdsRemoved() const;

  void ShowRewardedVideo(Callback onSuccess, Callback onStart, Callback onClose = {},
                         Callback onFail = {});
  bool IsRewardedVideoLoaded() const;
  void ShowInterstitial();
  void ShowInterstitialAccordingly();
  void ShowBannerAd();
  void HideBannerAd();
  void UpdateBannerAdIfNotYetShown();

  // Handed over when the scene is wired (game/world/SceneWiring.cpp).
  engine::Handle<GameManager> gameManager;
  engine::Handle<IAPManager> iapManager;
  engine::Handle<VantorKitAdsSystem> adsSystem;

 private:
  void OnInterstitialSuccessCallback() {}
  // Subscribes to the scene's managers when they are new; drops the old ones.
  void FollowSceneManagers();
  void Unsubscribe();

  bool duplicate_ = false;
  bool started_ = false;
  engine::Handle<GameManager> gameManager_;
  engine::Handle<IAPManager> offers_;
};

}  // namespace game

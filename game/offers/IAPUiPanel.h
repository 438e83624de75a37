// The shop screen: the free gem bundle, which refills after a waiting time
// (or at once for a rewarded video), and four coin bundles bought with
// gems. The game manager opens and closes it and performs the grants; the
// screen follows the free-gems countdown and the gem balance.
#pragma once

#include <array>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/model/GameEnums.h"
#include "game/offers/OfferButtonPress.h"

namespace engine {
class Button;
class CanvasGroup;
class Scrollbar;
class Text;
}  // namespace engine

namespace game {

class AdsManager;
class AnalyticsManager;
class EconomyManager;
class FreeGemsInShopManager;
class GameManager;
class IAPManager;
class UIManager;

class IAPUiPanel : public engine::Component {
 public:
  static constexpr int kCoinBundles = 4;
  static constexpr float kUnaffordableAlpha = 0.65f;

  void Start() override;
  void OnDisable() override;

  void UpdatePanelState(GameEnums::IAPScreenMode mode);
  void PurchaseFreeBundleGems();
  void PurchaseFirstBundleCoins() { PurchaseBundleCoins(1); }
  void PurchaseSecondBundleCoins() { PurchaseBundleCoins(2); }
  void PurchaseThirdBundleCoins() { PurchaseBundleCoins(3); }
  void PurchaseFourthBundleCoins() { PurchaseBundleCoins(4); }
  void OnCloseButtonClicked();
  void ShowTimerInFreeGemsButton();
  void HideTimerFromGemsButton(bool ready);
  void FreeBundleGemsSuccess();
  void FirstBundleCoinsSuccess() { BundleCoinsSuccess(1); }
  void SecondBundleCoinsSuccess() { BundleCoinsSuccess(2); }
  void ThirdBundleCoinsSuccess() { BundleCoinsSuccess(3); }
  void FourthBundleCoinsSuccess() { BundleCoinsSuccess(4); }

  // A coin bundle (1 to 4): its button is pressable.
  bool CanBuy(int bundle) const;
  // The free bundle asks for a video now (its countdown runs).
  bool FreeGemsNeedVideo() const;

  // Scene widgets, one entry per coin bundle.
  struct CoinBundleWidgets {
    engine::Handle<engine::Button> button;
    engine::Handle<engine::CanvasGroup> group;
    engine::Handle<engine::Text> reward;
    engine::Handle<engine::Text> gemPrice;
  };
  std::array<CoinBundleWidgets, kCoinBundles> coinBundles;
  engine::Handle<engine::Button> freeGemsButton;
  engine::Handle<engine::Text> rewardForFreeGemBundle;
  engine::Handle<engine::GameObject> freeTextPanel;
  engine::Handle<engine::GameObject> timerPanel;
  engine::Handle<engine::GameObject> rvPanel;
  engine::Handle<engine::GameObject> exlamationMark;
  engine::Handle<engine::GameObject> successPanel;
  engine::Handle<engine::Text> successText;
  engine::Handle<engine::GameObject> lowerPanelParticles;
  engine::Handle<engine::GameObject> upperPanelParticles;
  engine::Handle<engine::Scrollbar> scrollbar;
  float gemsPositionValue = 0.35f;

  // Collaborators, set by the scene builder.
  engine::Handle<GameManager> gameManager;
  engine::Handle<IAPManager> iap;
  engine::Handle<EconomyManager> economy;
  engine::Handle<FreeGemsInShopManager> freeGems;
  engine::Handle<UIManager> ui;
  engine::Handle<AdsManager> ads;
  engine::Handle<AnalyticsManager> analytics;

 private:
  void PurchaseBundleCoins(int bundle);
  void BuyBundleCoins(int bundle);
  void BuyFreeGems();
  void BundleCoinsSuccess(int bundle);
  void ApplyMode(GameEnums::IAPScreenMode mode);
  void UpdateCoinBundles();
  void UpdateFreeGemsButton();
  void ShowReadyFace();
  void ShowWaitingFace();
  int Reward(int bundle) const;
  int Price(int bundle) const;

  OfferButtonPress press_;
  bool videoPending_ = false;
  bool subscribed_ = false;
};

}  // namespace game

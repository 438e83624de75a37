/*
 * Runs the shop screen where gems buy coin bundles and free gems are collected, at once or after a
 * rewarded video. A button press goes through press_ to a Buy method, which checks the conditions
 * and asks the game manager for the grant. The offer manager's completion events then lead back to
 * the Success handlers, which redraw the screen. UpdatePanelState is the common redraw, and the
 * free gems button switches between a ready face and a waiting face according to the timer.
 */
#include "game/offers/IAPUiPanel.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "game/offers/AdsManager.h"
#include "game/core/GameManager.h"
#include "game/model/SavedKeys.h"
#include "game/economy/EconomyManager.h"
#include "game/gems/FreeGemsInShopManager.h"
#include "game/offers/IAPManager.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/hub/UIManager.h"

namespace game {
namespace {

using GameEnums::AnalyticsRvPlacementCategory;
using GameEnums::IAPScreenMode;

// Shared by the click, started and completed logs of one video, so the three can be matched in
// analytics.
constexpr const char* kSkipTimerPlacement = "IAPSkipTimerFreeGems";

// Widgets that are not wired are skipped, so a scene may leave some of them out.
void SetShown(const engine::Handle<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* go = object.get()) go->SetActive(shown);
}

void SetText(const engine::Handle<engine::Text>& text, const std::string& value) {
  if (engine::Text* t = text.get()) t->SetText(value);
}

}  // namespace

void IAPUiPanel::Start() {
  // A second Start would add each handler again and make one purchase run its success steps twice.
  if (subscribed_) return;
  subscribed_ = true;
  if (IAPManager* offers = iap.get()) {
    offers->onFreeBundleGemsPurhasedSuccessfully.Add(this, &IAPUiPanel::FreeBundleGemsSuccess);
    offers->onFirstCoinBundlePurchasedSuccessfully.Add(this, &IAPUiPanel::FirstBundleCoinsSuccess);
    offers->onSecondCoinBundlePurchasedSuccessfully.Add(this,
                                                        &IAPUiPanel::SecondBundleCoinsSuccess);
    offers->onThirdCoinBundlePurchasedSuccessfully.Add(this, &IAPUiPanel::ThirdBundleCoinsSuccess);
    offers->onFourthCoinBundlePurchasedSuccessfully.Add(this,
                                                        &IAPUiPanel::FourthBundleCoinsSuccess);
  } else {
    engine::Log::Error("IAPUiPanel: no IAPManager; the shop grants nothing");
  }
  if (UIManager* hub = ui.get())
    hub->toggleFreeGemsAlert.Add(this, &IAPUiPanel::HideTimerFromGemsButton);
}

void IAPUiPanel::OnDisable() {
  // Its timed tasks stopped: a press cut short ran nothing.
  press_.Clear();
}

// Bundles are numbered from 1 and the array from 0: bundle 3 reads index 2, the third reward. The
// number must be 1 to 4, as it is not checked here.
int IAPUiPanel::Reward(int bundle) const {
  IAPManager* offers = iap.get();
  if (!offers) return 0;
  const int rewards[] = {offers->rewardForFirstCoinBundle, offers->rewardToBuySecondCoinBundle,
                         offers->rewardToBuyThirdCoinBundle, offers->rewardToBuyFourthCoinBundle};
  return rewards[bundle - 1];
}

int IAPUiPanel::Price(int bundle) const {
  IAPManager* offers = iap.get();
  // A price of 0 would make every bundle look affordable, which is why CanBuy tests for the offer
  // manager itself.
  if (!offers) return 0;
  const int prices[] = {
      offers->gemsRequiredToBuyFirstCoinBundle, offers->gemsRequiredToBuySecondCoinBundle,
      offers->gemsRequiredToBuyThirdCoinBundle, offers->gemsRequiredToBuyFourthCoinBundle};
  return prices[bundle - 1];
}

bool IAPUiPanel::CanBuy(int bundle) const {
  EconomyManager* e = economy.get();
  // The range is tested before Price indexes its array. Having exactly the price is enough: with a
  // price of 50, 50 gems pass and 49 do not.
  return e && iap && bundle >= 1 && bundle <= kCoinBundles && e->Gems() >= Price(bundle);
}

bool IAPUiPanel::FreeGemsNeedVideo() const {
  FreeGemsInShopManager* manager = freeGems.get();
  return manager && manager->showingTimer;
}

// ---- The face of the screen ----

void IAPUiPanel::ApplyMode(IAPScreenMode mode) {
  // None means redraw in place: the scroll position stays and an open success panel is not closed.
  // The purchase handlers rely on this.
  if (mode == IAPScreenMode::None) return;
  SetShown(successPanel, false);
  if (engine::Scrollbar* bar = scrollbar.get())
    bar->SetValue(mode == IAPScreenMode::Gems ? gemsPositionValue : 1.0f);
}

void IAPUiPanel::UpdateCoinBundles() {
  for (int bundle = 1; bundle <= kCoinBundles; ++bundle) {
    const CoinBundleWidgets& w = coinBundles[static_cast<size_t>(bundle - 1)];
    SetText(w.reward, std::to_string(Reward(bundle)) + " coins");
    SetText(w.gemPrice, std::to_string(Price(bundle)));
    // The same test decides the look here and the purchase in BuyBundleCoins, so an enabled button
    // and an accepted purchase follow one rule.
    bool affordable = CanBuy(bundle);
    if (engine::CanvasGroup* group = w.group.get())
      group->SetAlpha(affordable ? 1.0f : kUnaffordableAlpha);
    if (engine::Button* button = w.button.get()) {
      button->SetInteractable(affordable);
      engine::Transform& t = button->transform();
      // Only the third bundle's button also hides its first child while unaffordable. The count
      // check covers a button without children.
      if (bundle == 3 && t.childCount() > 0) t.GetChild(0)->gameObject().SetActive(affordable);
    }
  }
}

void IAPUiPanel::ShowReadyFace() {
  SetShown(freeTextPanel, true);
  SetShown(timerPanel, false);
  SetShown(rvPanel, false);
}

void IAPUiPanel::ShowWaitingFace() {
  SetShown(freeTextPanel, false);
  SetShown(timerPanel, true);
  SetShown(rvPanel, true);
}

void IAPUiPanel::UpdateFreeGemsButton() {
  int reward = iap ? iap->rewardForFreeGemBundle : 0;
  SetText(rewardForFreeGemBundle, std::to_string(reward) + " Gems");
  FreeGemsInShopManager* manager = freeGems.get();
  // The saved flag decides whether a wait is on at all. Without it, or without the timer's
  // manager, the gems are offered as ready.
  if (!manager || Saved<int>(world().store(), keys::kShowingTimer).Get() != 1) {
    ShowReadyFace();
    return;
  }
  // When this flag is set only the face changes. Otherwise the timer is stopped and started again
  // through ShowTimerInFreeGemsButton.
  if (manager->dontCallTimeCororoutine) {
    ShowWaitingFace();
  } else {
    manager->StopTimer();
    ShowTimerInFreeGemsButton();
  }
  // Checked last because the branches above have already put up the waiting face. If no timer is
  // running after them, the ready face replaces it.
  if (!manager->showingTimer) ShowReadyFace();
}

void IAPUiPanel::UpdatePanelState(IAPScreenMode mode) {
  ApplyMode(mode);
  UpdateCoinBundles();
  UpdateFreeGemsButton();
}

void IAPUiPanel::ShowTimerInFreeGemsButton() {
  ShowWaitingFace();
  SetText(rewardForFreeGemBundle, std::to_string(iap ? iap->rewardForFreeGemBundle : 0) + " Gems");
  SetShown(exlamationMark, false);
  FreeGemsInShopManager* manager = freeGems.get();
  if (!manager) return;
  manager->StopTimer();
  // The game manager is asked for a new timer only if none is still marked as showing after the
  // stop.
  if (!manager->showingTimer)
    if (GameManager* gm = gameManager.get()) gm->StartFreeGemsTimer();
}

void IAPUiPanel::HideTimerFromGemsButton(bool ready) {
  // The alert event also carries false, raised by FreeBundleGemsSuccess after a grant. That must
  // not bring back the ready face.
  if (!ready) return;
  ShowReadyFace();
  SetText(rewardForFreeGemBundle, std::to_string(iap ? iap->rewardForFreeGemBundle : 0) + " Gems");
  SetShown(exlamationMark, true);
}

// ---- Free gems ----

void IAPUiPanel::PurchaseFreeBundleGems() {
  engine::GameObject* button = freeGemsButton ? &freeGemsButton->gameObject() : nullptr;
  engine::Handle<IAPUiPanel> self = handleAs<IAPUiPanel>();
  // The purchase runs as a callback of the press, so it reaches the panel through a handle that
  // may have become empty by then.
  press_.Press(*this, button, [self] {
    if (IAPUiPanel* p = self.get()) p->BuyFreeGems();
  });
}

void IAPUiPanel::BuyFreeGems() {
  GameManager* gm = gameManager.get();
  IAPManager* offers = iap.get();
  AnalyticsManager* a = analytics.get();
  if (!gm || !offers) return;
  int reward = offers->rewardForFreeGemBundle;
  // With no timer showing, the gems are granted at once. While it shows, the same button offers a
  // video to skip the wait.
  if (!FreeGemsNeedVideo()) {
    if (a) a->LogGemsAcquired("FreeInStore", reward);
    gm->OnGemsFreeBundlePurchased();
    return;
  }
  // One video at a time: a second press while it plays asks for nothing.
  if (videoPending_) return;
  if (a) {
    a->LogRewardedVideoClick(AnalyticsRvPlacementCategory::Gems, kSkipTimerPlacement);
    a->LogGemsAcquired("IAPSkipTimerFreeGemsRV", reward);
  }
  AdsManager* adsManager = ads.get();
  if (!adsManager) {
    engine::Log::Error("IAPUiPanel: no AdsManager; the free gems wait for their timer");
    return;
  }
  // Set before the request, because AdsManager can call onFail before it returns. Setting it
  // afterwards would leave it true and block all later videos.
  videoPending_ = true;
  engine::Handle<IAPUiPanel> self = handleAs<IAPUiPanel>();
  // The game manager and analytics are captured separately from the panel, so a watched video
  // still pays if the panel has been destroyed.
  engine::Handle<GameManager> manager = gameManager;
  engine::Handle<AnalyticsManager> log = analytics;
  auto over = [self] {
    if (IAPUiPanel* p = self.get()) p->videoPending_ = false;
  };
  adsManager->ShowRewardedVideo(
      [over, manager, log] {
        over();
        if (AnalyticsManager* l = log.get())
          l->LogRewardedVideoCompleted(AnalyticsRvPlacementCategory::Gems, kSkipTimerPlacement);
        if (GameManager* g = manager.get()) g->OnGemsFreeBundlePurchased();
      },
      [log] {
        if (AnalyticsManager* l = log.get())
          l->LogRewardedVideoStarted(AnalyticsRvPlacementCategory::Gems, kSkipTimerPlacement);
      },
      over, over);
}

void IAPUiPanel::FreeBundleGemsSuccess() {
  if (UIManager* hub = ui.get()) hub->toggleFreeGemsAlert.Raise(false);
  FreeGemsInShopManager* manager = freeGems.get();
  if (manager && manager->showingTimer) {
    // Collecting during a wait, as after a video, restarts the wait. The saved flag must be set
    // before the redraw below, which reads it to choose the button's face.
    manager->ResetTime();
    Saved<int>(world().store(), keys::kShowingTimer).Set(1);
  }
  UpdatePanelState(IAPScreenMode::None);
  GameManager* gm = gameManager.get();
  if (!gm) return;
  gm->SpawnGemsAfterCollectingFreeGems();
  // A video that paid after the screen closed leaves it closed.
  if (gameObject().activeInHierarchy()) gm->ToggleIAPPanel(false, IAPScreenMode::None);
}

// ---- Coin bundles ----

void IAPUiPanel::PurchaseBundleCoins(int bundle) {
  // The number indexes the widgets before CanBuy has checked it, so buttons must pass 1 to 4.
  const CoinBundleWidgets& w = coinBundles[static_cast<size_t>(bundle - 1)];
  engine::GameObject* button = w.button ? &w.button->gameObject() : nullptr;
  engine::Handle<IAPUiPanel> self = handleAs<IAPUiPanel>();
  press_.Press(*this, button, [self, bundle] {
    if (IAPUiPanel* p = self.get()) p->BuyBundleCoins(bundle);
  });
}

void IAPUiPanel::BuyBundleCoins(int bundle) {
  GameManager* gm = gameManager.get();
  if (!gm) return;
  // Refused with no change when the gems fall short (also re-checked by the grant).
  if (!CanBuy(bundle)) {
    // The redraw brings the buttons back in line with the gems the player has now.
    UpdatePanelState(IAPScreenMode::None);
    return;
  }
  if (AnalyticsManager* a = analytics.get()) a->LogInAppPurchaseCoinsBundle(bundle);
  switch (bundle) {
    case 1:
      gm->OnCoinsFirstBundlePurchased();
      break;
    case 2:
      gm->OnCoinsSecondBundlePurchased();
      break;
    case 3:
      gm->OnCoinsThirdBundlePurchased();
      break;
    // CanBuy has already limited the number to 1 to 4, so only bundle 4 arrives here.
    default:
      gm->OnCoinsFourthBundlePurchased();
      break;
  }
}

void IAPUiPanel::BundleCoinsSuccess(int bundle) {
  SetShown(successPanel, true);
  SetText(successText, "you've sccessfully purchased " + std::to_string(Reward(bundle)) + " coins");
  SetShown(lowerPanelParticles, false);
  SetShown(upperPanelParticles, false);
  // Passing None keeps the success panel opened above on screen, where a real mode would hide it.
  // The redraw also updates which bundles the remaining gems can buy.
  UpdatePanelState(IAPScreenMode::None);
}

void IAPUiPanel::OnCloseButtonClicked() {
  // Closing goes through the game manager, as it does after free gems are collected, so the panel
  // does not deactivate itself.
  if (GameManager* gm = gameManager.get()) gm->ToggleIAPPanel(false, IAPScreenMode::None);
}

}  // namespace game

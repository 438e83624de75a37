// The factories-full screen.
#include "game/factories/FactoryRewardMultiplierPanel.h"
#include "game/economy/EconomyManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "engine/scene/World.h"
#include "engine/time/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/factories/FactoryEarningRows.h"
#include "game/factories/IdleFactoryManager.h"
#include "game/harvester/CoinSpawnManager.h"
#include "game/hub/UIManager.h"
#include "game/offers/AdsManager.h"
#include "game/util/TolvaUtils.h"

namespace game {
namespace {

// Offers twice the factories' earnings for a video, or lets the player skip. Show takes the total
// once into total_, and the button text, the log and the payment all use that figure. open_ is set
// by Show and cleared by Hide; collecting_ is set when a reward is accepted. Together they keep a
// second reward or a skip from getting through during the short wait before the screen hides.
constexpr float kCardSeconds = 1.25f;
constexpr float kIconSeconds = 1.0f;
constexpr float kIconSwing = 0.95f;
constexpr float kIconSwingSeconds = 2.0f;
constexpr float kSmokeDelay = 3.0f;
constexpr float kSmokeEvery = 4.0f;
constexpr float kCountSeconds = 1.0f;
constexpr float kSkipDelay = 2.0f;
constexpr float kHideDelay = 0.5f;
constexpr float kHideSeconds = 0.25f;

}  // namespace

void FactoryRewardMultiplierPanel::Start() {
  if (UIManager* ui = uiEvents.get()) {
    ui->OnShowFactoryRewardsMultiplierPanel.Add(this,
                                                &FactoryRewardMultiplierPanel::OnShowRequested);
    // Set only when there was a UIManager to subscribe to, so OnDisable removes just what was
    // added.
    subscribed_ = true;
  }
}

void FactoryRewardMultiplierPanel::OnDisable() {
  if (UIManager* ui = uiEvents.get(); ui && subscribed_)
    ui->OnShowFactoryRewardsMultiplierPanel.Remove(this,
                                                   &FactoryRewardMultiplierPanel::OnShowRequested);
  subscribed_ = false;
}

std::string FactoryRewardMultiplierPanel::Placement() const {
  // Without a manager the count is 0; three unlocked factories give Factories_Count_3.
  IdleFactoryManager* group = factories.get();
  return "Factories_Count_" + std::to_string(group ? group->GetUnlockedFactoriesCount() : 0);
}

void FactoryRewardMultiplierPanel::Show() {
  IdleFactoryManager* group = factories.get();
  // A second call while the screen is open changes nothing, so the total on offer stays as first
  // shown.
  if (!group || open_) return;
  const double total = std::trunc(static_cast<double>(group->GetTotalPotentialEarnings()));
  // Capped at half the int range because the reward doubles it: with a 32-bit int, 1073741823
  // twice is 2147483646, which still fits.
  total_ =
      static_cast<int64_t>(std::clamp(total, 0.0, double{std::numeric_limits<int>::max() / 2}));
  open_ = true;
  collecting_ = false;
  UiScreen::Show();
  if (UIManager* ui = uiEvents.get()) ui->ToggleScreenSpacePanels.Raise(false);
  AnimateCard();
  if (engine::Text* text = totalEarningsText.get())
    StartTask(TolvaUtils::CountNumericalText(text, kCountSeconds, 0, total_, [this] {
      if (totalEarningsText)
        engine::Tween::Of(world()).PunchScale(totalEarningsText->gameObject().handle(), 0.1f, 0.5f);
    }));
  if (blackOverlay) blackOverlay->SetActive(true);
  FillEarningRows(*this, factoriesEarningData, *group);
  if (rvBtnText) rvBtnText->SetText(std::to_string(2 * total_));
  // Hide turns these back on.
  group->ToggleTopCoinsFromFactories(false);
  if (skipBtn) {
    skipBtn->gameObject().SetActive(false);
    // The callback holds its own handle, as the button may be gone when the delay ends.
    engine::Handle<engine::Button> skip = skipBtn;
    Invoke(
        "ShowSkip",
        [skip] {
          if (skip) skip->gameObject().SetActive(true);
        },
        kSkipDelay);
  }
}

void FactoryRewardMultiplierPanel::AnimateCard() {
  engine::TweenManager& tweens = engine::Tween::Of(world());
  engine::RectTransform* card = panel.get();
  if (!card) return;
  // Drops a shrink still running from Hide, which would work against the growth started below.
  tweens.CancelAll(card->gameObject().handle());
  card->transform().SetLocalScale(engine::Vec3(0.0f));
  engine::Handle<engine::GameObject> icon = topFactoryIcon, smoke = whiteSmoke;
  tweens.Scale(card->gameObject().handle(), 1.0f, kCardSeconds)
      .ease(engine::Ease::OutBack)
      .onComplete([icon, &tweens] {
        // Each stage starts the next on completion, so the icon is tested again each time.
        if (!icon) return;
        icon->transform().SetLocalScale(engine::Vec3(0.0f));
        tweens.Scale(icon, 1.1f, kIconSeconds)
            .ease(engine::Ease::OutElastic)
            .onComplete([icon, &tweens] {
              if (!icon) return;
              // x and z keep the scale reached, so only the height swings, between about 1.1 and
              // 0.95.
              engine::Vec3 s = icon->transform().localScale();
              tweens.Scale(icon, engine::Vec3(s.x, kIconSwing, s.z), kIconSwingSeconds)
                  .loops(-1, engine::LoopType::PingPong);
            });
      });
  // Flips the smoke after 3 s and then every 4 s, until Hide cancels it by this name.
  InvokeRepeating(
      "WhiteSmoke",
      [smoke] {
        if (smoke) smoke->SetActive(!smoke->activeSelf());
      },
      kSmokeDelay, kSmokeEvery);
}

void FactoryRewardMultiplierPanel::OnSkipClicked() {
  // Once the reward is accepted a skip is ignored, so one showing is not logged as both skipped
  // and doubled.
  if (!open_ || collecting_) return;
  if (AnalyticsManager* a = analytics.get()) a->LogFactoryFullPopupCompleted("Skip");
  Hide();
}

void FactoryRewardMultiplierPanel::OnClaimRewardClicked() {
  AdsManager* adsManager = ads.get();
  if (!open_ || collecting_ || !adsManager) return;
  using Category = GameEnums::AnalyticsRvPlacementCategory;
  // Built once and captured, so the click, start and completion are logged under one name even if
  // the count of unlocked factories changes.
  const std::string placement = Placement();
  if (AnalyticsManager* a = analytics.get())
    a->LogRewardedVideoClick(Category::FactoryFullPopup2x, placement);
  engine::Handle<FactoryRewardMultiplierPanel> self = handleAs<FactoryRewardMultiplierPanel>();
  adsManager->ShowRewardedVideo(
      [self, placement] {
        FactoryRewardMultiplierPanel* me = self.get();
        // A reward that arrives after the screen was closed, or a second one, pays nothing.
        if (!me || !me->open_ || me->collecting_) return;
        me->collecting_ = true;
        if (AnalyticsManager* a = me->analytics.get()) {
          a->LogRewardedVideoCompleted(Category::FactoryFullPopup2x, placement);
          a->LogFactoryFullPopupCompleted("2x_RV:" + std::to_string(me->total_));
        }
        me->Invoke(
            "HideFactoriesFull", [me] { me->Hide(); }, kHideDelay);
        // Taken from the stored total, so emptying the factories below does not change it: 150 on
        // offer pays 300.
        const int pay = static_cast<int>(2 * me->total_);
        if (CoinSpawnManager* coins = me->coinSpawner.get()) {
          engine::Vec2 centre(0.0f);
          // Without a rect the coins start from the origin.
          if (auto* rt = me->gameObject().GetComponent<engine::RectTransform>())
            centre = rt->screenRect().center();
          coins->StartSpawnFactoryCoins(kSecondsPerCoin, kCoins, pay, engine::Vec3(centre, 0.0f));
        } else {
          // With no spawner to run the coin effect, the same amount is credited directly.
          CoinSpawnManager::CreditNow(me->world(), me->economy.get(), pay);
        }
        if (IdleFactoryManager* group = me->factories.get()) group->SellFromAllFactories();
        if (me->hideMultiplierButton) me->hideMultiplierButton();
      },
      [self, placement] {
        FactoryRewardMultiplierPanel* me = self.get();
        if (AnalyticsManager* a = me ? me->analytics.get() : nullptr)
          a->LogRewardedVideoStarted(Category::FactoryFullPopup2x, placement);
      });
}

void FactoryRewardMultiplierPanel::Hide() {
  if (blackOverlay) blackOverlay->SetActive(false);
  CancelInvoke("WhiteSmoke");
  // Hiding within the first 2 s would otherwise let the pending call switch the skip button on
  // afterwards.
  CancelInvoke("ShowSkip");
  if (UIManager* ui = uiEvents.get()) ui->ToggleScreenSpacePanels.Raise(true);
  // Cleared before the card shrinks, so neither button acts during the animation.
  open_ = false;
  engine::Handle<FactoryRewardMultiplierPanel> self = handleAs<FactoryRewardMultiplierPanel>();
  auto done = [self] {
    // Calls the base version by name, as a plain Hide would start this method again. It runs after
    // the shrink, or at once when there is no card.
    if (FactoryRewardMultiplierPanel* me = self.get()) me->UiScreen::Hide();
  };
  if (engine::RectTransform* card = panel.get())
    engine::Tween::Of(world())
        .Scale(card->gameObject().handle(), 0.0f, kHideSeconds)
        .onComplete(done);
  else
    done();
  if (IdleFactoryManager* group = factories.get()) group->ToggleTopCoinsFromFactories(true);
}

}  // namespace game

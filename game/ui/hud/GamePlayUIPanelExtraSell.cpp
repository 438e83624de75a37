// The extra-sell button: a rewarded video raises the selling factor for a
// while, in up to three tiers whose minutes add up on one countdown.
//
// The tier moves on when the button is pressed, so the label already shows
// what the next press gives. A video that ends without its reward gives the
// tier back and lets the countdown that was running go on: a failed video
// costs the player nothing.
#include <cmath>

#include "engine/scene/World.h"
#include "engine/time/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/core/GameManager.h"
#include "game/economy/EconomyManager.h"
#include "game/mastery/MasteryManager.h"
#include "game/offers/AdsManager.h"
#include "game/ui/hud/GamePlayUIPanel.h"
#include "game/ui/hud/HudTweens.h"

namespace game {
namespace {

using engine::RectTransform;
using Category = GameEnums::AnalyticsRvPlacementCategory;

constexpr float kPulseFactor = 0.85f;
constexpr float kPulseSeconds = 1.0f;

std::string Placement(int state) { return "Tier_" + std::to_string(state); }

// Minutes of the tier (1 to 3) in seconds; 0 for a tier without an entry.
float TierSeconds(const EconomyManager* economy, int tier) {
  if (!economy || tier < 1 || static_cast<size_t>(tier) > economy->timeForExtraSell.size())
    return 0.0f;
  return static_cast<float>(economy->timeForExtraSell[static_cast<size_t>(tier - 1)]) * 60.0f;
}

}  // namespace

void GamePlayUIPanel::ExtraSellButton() {
  ExtraSellManager* sell = extraSellManager.get();
  // One video at a time: a second tap before the first video ended would
  // take a tier that no video pays for.
  if (!sell || sell->state >= ExtraSellManager::kMaxState || pendingVideo_.active) return;
  int previous = sell->state;
  sell->state = previous + 1;
  if (sell->state < ExtraSellManager::kMaxState) sell->onButtonClicked.Raise(sell->state);
  pendingVideo_ = {true, previous, sell->state, showingTimer};
  // Only the countdown waits for the video; a tutorial or the map tour that
  // runs meanwhile must go on, or control would never come back.
  StopCountdown();
  std::string placement = Placement(sell->state);
  if (AnalyticsManager* analytics = analyticsManager.get())
    analytics->LogRewardedVideoClick(Category::ExtraSell, placement);
  AdsManager* ads = adsManager.get();
  if (!ads) {
    OnVideoEndedWithoutReward();
    return;
  }
  engine::Handle<GamePlayUIPanel> self = handleAs<GamePlayUIPanel>();
  auto call = [self](void (GamePlayUIPanel::*fn)()) {
    return [self, fn] {
      if (GamePlayUIPanel* panel = self.get()) (panel->*fn)();
    };
  };
  ads->ShowRewardedVideo(call(&GamePlayUIPanel::RewardedVideoCompleted),
                         call(&GamePlayUIPanel::RewardedVideoStarted),
                         call(&GamePlayUIPanel::OnVideoEndedWithoutReward),
                         call(&GamePlayUIPanel::OnVideoEndedWithoutReward));
}

void GamePlayUIPanel::RewardedVideoStarted() {
  ExtraSellManager* sell = extraSellManager.get();
  if (AnalyticsManager* analytics = analyticsManager.get())
    analytics->LogRewardedVideoStarted(Category::ExtraSell, Placement(sell ? sell->state : 0));
}

void GamePlayUIPanel::OnVideoEndedWithoutReward() {
  ExtraSellManager* sell = extraSellManager.get();
  if (!pendingVideo_.active || pendingVideo_.rolledBack || !sell) return;
  pendingVideo_.active = false;
  pendingVideo_.rolledBack = true;
  sell->state = pendingVideo_.previousState;
  UpdateTimeOnSellButton(sell->state);
  if (pendingVideo_.countdownWasRunning) StartCountdown(0.0f);
}

void GamePlayUIPanel::RewardedVideoCompleted() {
  ExtraSellManager* sell = extraSellManager.get();
  int tier = pendingVideo_.tier;
  bool rolledBack = pendingVideo_.rolledBack;
  pendingVideo_ = {};
  if (!sell || tier == 0) return;
  // A reward reported after the close still pays for the tier it was for.
  sell->state = tier;
  if (rolledBack && tier < ExtraSellManager::kMaxState) UpdateTimeOnSellButton(tier);
  std::string placement = Placement(tier);
  if (AnalyticsManager* analytics = analyticsManager.get()) {
    analytics->LogRewardedVideoCompleted(Category::ExtraSell, placement);
    analytics->LogExtraSell(tier);
  }
  hud::SetShown(timePanel.get(), true);
  if (tier == ExtraSellManager::kMaxState) {
    SetExtraSellPressable(false);
    hud::SetShown(rvIcon.get(), false);
    if (engine::Text* text = extraSellTimeText.get()) text->SetText("ACTIVATED");
  }
  // The countdown's time is counted first, so the factor's reset timer
  // waits for all of it.
  StartCountdown(TierSeconds(economyManager.get(), tier));
  EconomyManager* economy = economyManager.get();
  if (GameManager* gm = gm_.get())
    gm->SetSellingFactor(1.0f + (economy ? economy->sellingFactorIncrement : 0.0f));
}

void GamePlayUIPanel::UpdateTimeOnSellButton(int index) {
  EconomyManager* economy = economyManager.get();
  engine::Text* text = extraSellTimeText.get();
  if (!text || !economy || index < 0 ||
      static_cast<size_t>(index) >= economy->timeForExtraSell.size())
    return;
  text->SetText((index == 0 ? "FOR " : "+") +
                std::to_string(economy->timeForExtraSell[static_cast<size_t>(index)]) + " MIN");
}

void GamePlayUIPanel::StartCountdown(float addSeconds) {
  StopCountdown();
  ExtraSellManager* sell = extraSellManager.get();
  if (!sell) return;
  sell->remainingTime += addSeconds;
  countdownTask_ = StartTask(Countdown());
}

void GamePlayUIPanel::StopCountdown() {
  if (countdownTask_ != 0) StopTask(countdownTask_);
  countdownTask_ = 0;
  showingTimer = false;
}

engine::Task GamePlayUIPanel::Countdown() {
  showingTimer = true;
  if (RectTransform* button = extraSell.get()) {
    engine::Tween::Of(world()).CancelAll(button->gameObject().handle());
    button->transform().SetLocalScale(engine::Vec3(kExtraSellScale));
  }
  ExtraSellManager* sell = extraSellManager.get();
  float remaining = sell ? sell->remainingTime : 0.0f;
  if (engine::Text* text = timer.get()) text->SetText(FormatCountdown(std::fmax(remaining, 0.0f)));
  double lastTick = world().time().time();
  while (remaining > 0.0f) {
    co_await engine::NextFrame();
    while (world().time().time() - lastTick >= 1.0 && remaining > 0.0f) {
      lastTick += 1.0;
      remaining -= 1.0f;
      if ((sell = extraSellManager.get())) sell->remainingTime = remaining;
      if (engine::Text* text = timer.get())
        text->SetText(FormatCountdown(std::fmax(remaining, 0.0f)));
    }
  }
  countdownTask_ = 0;
  ResetButtonForTimer();
}

void GamePlayUIPanel::ResetButtonForTimer() {
  SetExtraSellPressable(true);
  hud::SetShown(rvIcon.get(), true);
  if (ExtraSellManager* sell = extraSellManager.get()) {
    sell->state = 0;
    sell->remainingTime = 0.0f;
    sell->onButtonClicked.Raise(0);
  }
  // The reset lands on the bought extra sell when the player owns it.
  if (GameManager* gm = gm_.get()) gm->SetSellingFactor(1.0f);
  hud::SetShown(timePanel.get(), false);
  showingTimer = false;
}

void GamePlayUIPanel::SetExtraSellPressable(bool on) {
  if (engine::Button* button = extraSellButton.get()) button->SetInteractable(on);
}

void GamePlayUIPanel::EnableExtraSellButton() {
  // Tier 3 stays locked while its countdown runs.
  ExtraSellManager* sell = extraSellManager.get();
  if (showingTimer && sell && sell->state >= ExtraSellManager::kMaxState) return;
  SetExtraSellPressable(true);
}

void GamePlayUIPanel::HideExtraSellButton() {
  extraSellHidden_ = true;
  hud::SetShown(timePanel.get(), false);
  if (RectTransform* button = extraSell.get()) button->gameObject().SetActive(false);
}

void GamePlayUIPanel::PulseExtraSellButton(bool toggle) {
  GameManager* gm = gm_.get();
  RectTransform* button = extraSell.get();
  if (!gm || gm->Level() == 0 || !button) return;
  engine::GameObject& go = button->gameObject();
  engine::TweenManager& tweens = engine::Tween::Of(world());
  if (!toggle) {
    go.SetActive(false);
    tweens.CancelAll(go.handle());
    button->SetAnchoredPosition(extraSellButtonDefaultPosition);
    go.transform().SetLocalScale(engine::Vec3(kExtraSellScale));
    return;
  }
  // Hidden for good once the extra sell is owned, and for a bonus level.
  if (extraSellHidden_ || gm->IsBonusLevel()) return;
  go.SetActive(true);
  if (GetCapacityBarFillAmount() > 0.0f && !showingTimer && !tweens.IsRunning(extraSellPulse_))
    extraSellPulse_ = hud::Pulse(&go, kPulseFactor, kPulseSeconds);
}

}  // namespace game

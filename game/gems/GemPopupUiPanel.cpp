/*
 * Shows the gem offer raised through the hub's EnableGemsPopup event and turns the player's answer
 * into a single AssignAward call on the spawn system. ShowGemsUIPopup opens a session; the
 * countdown, the no-thanks button and the video callbacks then compete to answer it, and owed_
 * lets just the first of them pay. The tasks and callbacks carry the session number they began
 * with and give up once session_ has moved on. Closing goes through HidePopup and FinishHiding,
 * which also stamps the time from which the spawn system measures its gap between popups.
 */
#include "game/gems/GemPopupUiPanel.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/time/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/offers/AdsManager.h"
#include "game/gems/GemSpawnSystem.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/hub/UIManager.h"

namespace game {
namespace {

using GameEnums::AnalyticsRvPlacementCategory;

void SetText(const engine::Handle<engine::Text>& text, const std::string& value) {
  if (engine::Text* t = text.get()) t->SetText(value);
}

}  // namespace

void GemPopupUiPanel::Start() {
  // subscribed_ keeps a second Start from adding the handler twice, which would open two sessions
  // for one event.
  if (UIManager* hub = ui.get(); hub && !subscribed_) {
    hub->EnableGemsPopup.Add(this, &GemPopupUiPanel::ShowGemsUIPopup);
    subscribed_ = true;
  }
  if (!ui) engine::Log::Error("GemPopupUiPanel: no UIManager; the popup never shows");
}

void GemPopupUiPanel::OnDisable() {
  // A reward on screen is still owed: it is paid at its plain amount.
  PayPlainOnce();
}

// Stays true through the closing shrink, since FinishHiding deactivates the panel only after half
// a second.
bool GemPopupUiPanel::IsShowing() const {
  engine::GameObject* panel = mainPanel.get();
  return panel && panel->activeSelf();
}

void GemPopupUiPanel::HoldOpen() {
  held_ = true;
  if (engine::Button* button = noThanksButton.get()) button->gameObject().SetActive(true);
}

bool GemPopupUiPanel::NoThanksShown() const {
  engine::Button* button = noThanksButton.get();
  return button && button->gameObject().activeSelf();
}

const char* GemPopupUiPanel::Placement() const {
  return sessionFromField ? "FieldGemsMultiplier" : "MasteryGemsMultiplier";
}

void GemPopupUiPanel::ShowGemsUIPopup(int gems) {
  // A session still waiting for its video's answer takes its plain reward.
  PayPlainOnce();
  // The payment above needs the old gemCountForCurrentSession and sessionFromField, so it has to
  // come before they are overwritten below.
  StopAllTasks();
  ++session_;
  owed_ = true;
  gemsReceived = false;
  rvWatchedForCurrentGemsSession = false;
  rewardedVideoStarted = false;
  gemCountForCurrentSession = gems;
  GemSpawnSystem* spawner = gemSpawnSystem.get();
  // Copied once per session, so the texts, the multiplier and the analytics names agree even if
  // the spawn system's flag changes later.
  sessionFromField = spawner ? spawner->awardFromField : false;
  if (engine::Image* fill = timerFillImage.get()) fill->SetFillAmount(1.0f);
  std::string single = "x" + std::to_string(gems);
  SetText(singleText, single);
  if (sessionFromField) {
    SetText(tripleText, "x" + std::to_string(2 * gems));
    SetText(header, "Double Gems?");
    SetText(buttonText, "Double it");
  } else {
    SetText(tripleText, "x" + std::to_string(3 * gems));
    SetText(header, "Triple Gems?");
    SetText(buttonText, "Triple it");
  }
  if (engine::Button* button = noThanksButton.get()) button->gameObject().SetActive(false);
  if (engine::GameObject* panel = mainPanel.get()) {
    panel->SetActive(true);
    panel->transform().SetLocalScale(engine::Vec3(0.0f));
    // Ends a closing shrink that may still be running, which would otherwise work against the new
    // growth.
    engine::Tween::Of(world()).CancelAll(panel->handle());
    engine::Tween::Of(world()).Scale(panel->handle(), 1.0f, 0.5f);
  }
  StartTask(ShowThenCount(session_));
}

engine::Task GemPopupUiPanel::ShowThenCount(int session) {
  // Waits out the 0.5 s opening growth before any time is counted.
  co_await engine::WaitForSeconds(0.5);
  // The countdown runs from here; no thanks comes 2 s into it.
  totalTime = kCountdownSeconds;
  bool buttonShown = false;
  engine::Time& time = world().time();
  while (totalTime > 0.0f) {
    co_await engine::NextFrame();
    if (session != session_) co_return;
    // Time stands still while held; NextFrame has already been awaited, so the loop still yields
    // once a frame.
    if (held_) continue;
    totalTime -= time.frameTime();
    if (engine::Image* fill = timerFillImage.get())
      fill->SetFillAmount(engine::Lerp(fill->fillAmount(), totalTime / kCountdownSeconds,
                                       0.1f * static_cast<float>(time.fixedTime())));
    // With 3 s and 2 s this holds once totalTime is 1.0 or less; buttonShown makes it act once per
    // session.
    if (!buttonShown && kCountdownSeconds - totalTime >= kNoThanksAfter) {
      buttonShown = true;
      if (engine::Button* button = noThanksButton.get()) button->gameObject().SetActive(true);
    }
  }
  // Also reached when the session was answered early, since no answer stops this task;
  // PayPlainOnce then finds nothing owed.
  HidePopup();
  // A video still playing answers for itself.
  if (!gemsReceived && !rewardedVideoStarted) PayPlainOnce();
  rvWatchedForCurrentGemsSession = false;
}

void GemPopupUiPanel::OnNoThanksPressed() {
  // Once a video was asked for, its callbacks decide the payment, so a press meanwhile must not
  // pay the plain amount.
  if (!owed_ || rewardedVideoStarted) return;
  HidePopup();
  PayPlainOnce();
  rvWatchedForCurrentGemsSession = false;
}

void GemPopupUiPanel::MakeItTripleClicked() {
  if (!owed_ || rewardedVideoStarted) return;
  // Set before the ad call, so that further presses and the end of the countdown leave the payment
  // to the callbacks.
  rewardedVideoStarted = true;
  if (AnalyticsManager* a = analytics.get())
    a->LogRewardedVideoClick(AnalyticsRvPlacementCategory::Gems, Placement());
  AdsManager* adsManager = ads.get();
  if (!adsManager) {
    engine::Log::Error("GemPopupUiPanel: no AdsManager; the plain reward is paid");
    RewardedVideoNotWatched();
    return;
  }
  engine::Handle<GemPopupUiPanel> self = handleAs<GemPopupUiPanel>();
  int session = session_;
  // Wraps a callback so that it does nothing when the panel is gone or another session has begun;
  // a late answer can neither pay for nor hide a newer popup.
  auto ifCurrent = [self, session](void (GemPopupUiPanel::*fn)()) {
    return [self, session, fn] {
      GemPopupUiPanel* p = self.get();
      if (p && p->session_ == session) (p->*fn)();
    };
  };
  adsManager->ShowRewardedVideo(ifCurrent(&GemPopupUiPanel::RewardedVideoCompleted),
                                ifCurrent(&GemPopupUiPanel::RewardedVideoStarted),
                                ifCurrent(&GemPopupUiPanel::RewardedVideoNotWatched),
                                ifCurrent(&GemPopupUiPanel::RewardedVideoNotWatched));
}

void GemPopupUiPanel::RewardedVideoStarted() {
  if (AnalyticsManager* a = analytics.get())
    a->LogRewardedVideoStarted(AnalyticsRvPlacementCategory::Gems, Placement());
}

void GemPopupUiPanel::RewardedVideoCompleted() {
  if (!owed_) return;
  // Cleared before AssignGems, so anything that reaches PayPlainOnce from there pays nothing more.
  owed_ = false;
  if (AnalyticsManager* a = analytics.get())
    a->LogRewardedVideoCompleted(AnalyticsRvPlacementCategory::Gems, Placement());
  // A field reward of 1 becomes 2; a mastery reward of 5 becomes 15.
  gemCountForCurrentSession *= sessionFromField ? 2 : 3;
  // AssignGems picks its analytics source by this flag, so it is set first.
  rvWatchedForCurrentGemsSession = true;
  gemsReceived = true;
  AssignGems(gemCountForCurrentSession);
  HidePopup();
  rewardedVideoStarted = false;
}

void GemPopupUiPanel::RewardedVideoNotWatched() {
  rewardedVideoStarted = false;
  if (!owed_) return;
  HidePopup();
  PayPlainOnce();
}

void GemPopupUiPanel::PayPlainOnce() {
  if (!owed_) return;
  owed_ = false;
  gemsReceived = true;
  rvWatchedForCurrentGemsSession = false;
  AssignGems(gemCountForCurrentSession);
}

void GemPopupUiPanel::AssignGems(int gems) {
  if (GemSpawnSystem* spawner = gemSpawnSystem.get())
    spawner->AssignAward(gems);
  else
    engine::Log::Error("GemPopupUiPanel: no GemSpawnSystem; ", gems, " gems not flown");
  const char* source =
      sessionFromField ? (rvWatchedForCurrentGemsSession ? "InFieldMultipliedRV" : "InFieldFree")
                       : (rvWatchedForCurrentGemsSession ? "MasteryMultipliedRV" : "MasteryFree");
  if (AnalyticsManager* a = analytics.get()) a->LogGemsAcquired(source, gems);
  // Only a mastery reward asks for the level transition check, and only after the award has been
  // handed over.
  if (!sessionFromField)
    if (UIManager* hub = ui.get()) hub->checkIfLevelNeedsToBeTransitioned.Raise();
}

void GemPopupUiPanel::HidePopup() {
  engine::GameObject* panel = mainPanel.get();
  if (panel && panel->activeInHierarchy()) {
    engine::Tween::Of(world()).CancelAll(panel->handle());
    engine::Tween::Of(world()).Scale(panel->handle(), 0.0f, 0.5f);
  }
  // A task, not the tween's end: a level change cancels every tween.
  StartTask(FinishHiding(session_));
}

// The wait matches the 0.5 s shrink. A popup opened meanwhile has a new session number and is left
// on screen.
engine::Task GemPopupUiPanel::FinishHiding(int session) {
  co_await engine::WaitForSeconds(0.5);
  if (session != session_) co_return;
  if (engine::Button* button = noThanksButton.get()) button->gameObject().SetActive(false);
  if (engine::GameObject* main = mainPanel.get()) main->SetActive(false);
  // PopupAllowed counts its waiting time from this moment.
  if (GemSpawnSystem* spawner = gemSpawnSystem.get())
    spawner->timerAfterLastPopupDisappered = static_cast<float>(world().time().time());
}

}  // namespace game

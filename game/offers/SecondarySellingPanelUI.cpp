/*
 * Decides how a secondary selling point gets opened and carries the opening out. DecideButtonState
 * remembers the point and either shows the fitting buttons or starts selling. A tap goes through
 * press_ to an activation function, which marks the point, raises triggerSecondarySelling and
 * slides the sheet away. Presses and videos finish later, so their callbacks hold a handle and
 * look the panel up again before touching it.
 */
#include "game/offers/SecondarySellingPanelUI.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/time/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/offers/AdsManager.h"
#include "game/core/GameManager.h"
#include "game/model/SavedKeys.h"
#include "game/economy/EconomyManager.h"
#include "game/harvester/SellingPointController.h"
#include "game/offers/IAPManager.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/util/TolvaUtils.h"

namespace game {
namespace {

using GameEnums::AnalyticsRvPlacementCategory;
using GameEnums::AnalyticsUsageType;

void SetButtonShown(const engine::Handle<engine::Button>& button, bool shown) {
  if (engine::Button* b = button.get()) b->gameObject().SetActive(shown);
}

}  // namespace

void SecondarySellingPanelUI::Start() {
  // A second call must not add the same handlers again.
  if (subscribed_) return;
  subscribed_ = true;
  if (IAPManager* offers = iap.get())
    offers->onSecondarySellingPurchasedSuccessfully.Add(this,
                                                        &SecondarySellingPanelUI::StartSelling);
  if (GameManager* gm = gameManager.get()) {
    gm->OnLevelSuccess.Add(this, &SecondarySellingPanelUI::ResetSellingPointCount);
    gm->OnLevelFailed.Add(this, &SecondarySellingPanelUI::ResetSellingPointCount);
  } else {
    engine::Log::Error("SecondarySellingPanelUI: no GameManager; no point can be opened");
  }
}

// Disabling ends the tasks that would have released the buttons. Without this, a button caught in
// mid-press would ignore taps from then on.
void SecondarySellingPanelUI::OnDisable() { press_.Clear(); }

int SecondarySellingPanelUI::Level() const {
  GameManager* gm = gameManager.get();
  return gm ? gm->Level() : 0;
}

int SecondarySellingPanelUI::LevelActivated() const {
  return Saved<int>(world().store(), keys::kLevelActivated).Get();
}

void SecondarySellingPanelUI::SetLevelActivated(int level) {
  Saved<int>(world().store(), keys::kLevelActivated).Set(level);
}

bool SecondarySellingPanelUI::Permanent() const {
  return Saved<int>(world().store(), keys::kSecondarySellingPack).Get() == 1;
}

bool SecondarySellingPanelUI::OpenOnThisLevel() const {
  SellingPointController* c = currentSellingPointController.get();
  // Both marks are needed: with the point's flag at 1 but level 4 saved while level 5 is played,
  // the point counts as closed. A new level therefore closes it without any reset of the saved
  // value.
  return c && c->Activated() == 1 && LevelActivated() == Level();
}

bool SecondarySellingPanelUI::IsShowing() const {
  engine::GameObject* sheet = panel.get();
  return sheet && sheet->activeSelf();
}

// ---- The sheet ----

void SecondarySellingPanelUI::Slide(float from, float to, bool deactivateAfter) {
  engine::GameObject* sheet = panel.get();
  if (!sheet) return;
  auto* rt = sheet->GetComponent<engine::RectTransform>();
  // Without a RectTransform nothing can slide, but a request to hide still takes effect at once.
  if (!rt) {
    if (deactivateAfter) sheet->SetActive(false);
    return;
  }
  engine::Handle<engine::GameObject> h = sheet->handle();
  // What follows the slide depends on its direction: hiding switches the sheet off, showing pulses
  // the icon. Switching off has to wait for the end, or the sheet would vanish before it moved.
  std::function<void()> done;
  if (deactivateAfter)
    done = [h] {
      if (h) h->SetActive(false);
    };
  else
    done = [self = handleAs<SecondarySellingPanelUI>()] {
      if (SecondarySellingPanelUI* p = self.get()) p->PulseIcon();
    };
  StartTask(TolvaUtils::LerpRectTransformPos(rt, engine::Vec2(0.0f, from), engine::Vec2(0.0f, to),
                                             kSlideSeconds, done));
}

void SecondarySellingPanelUI::PulseIcon() {
  engine::GameObject* go = icon.get();
  if (!go) return;
  engine::TweenManager& tweens = engine::Tween::Of(world());
  engine::Handle<engine::GameObject> h = go->handle();
  // The second tween starts from the first one's completion, so the icon grows to 1.2 and returns
  // to 1.0 in 0.4 s altogether. The handle is tested because the icon may be gone by then.
  tweens.Scale(h, 1.2f, 0.2f).onComplete([h, &tweens] {
    if (h) tweens.Scale(h, 1.0f, 0.2f);
  });
}

void SecondarySellingPanelUI::ShowPanel(SellingPointController* controller) {
  // The same test as OpenOnThisLevel, but on the controller passed in, since
  // currentSellingPointController may still name another point or none.
  bool open = controller && controller->Activated() == 1 && LevelActivated() == Level();
  if (open || Permanent()) return;
  if (engine::GameObject* sheet = panel.get()) sheet->SetActive(true);
  Slide(kHiddenY, 0.0f, false);
}

void SecondarySellingPanelUI::HidePanel() {
  engine::GameObject* sheet = panel.get();
  // The sheet stays active until its slide out ends, so IsShowing remains true for that time.
  if (!sheet || !sheet->activeSelf()) return;
  Slide(0.0f, kHiddenY, true);
}

void SecondarySellingPanelUI::ShowButtons(bool normal, bool rv, bool gems) {
  SetButtonShown(normalButton, normal);
  SetButtonShown(rvButton, rv);
  SetButtonShown(gemButton, gems);
}

void SecondarySellingPanelUI::DecideButtonState(SellingPointController* controller) {
  // Stored before any branch, because StartSelling and the button actions work on this handle and
  // not on the argument.
  currentSellingPointController = controller;
  if (Permanent()) {
    StartSelling();
    return;
  }
  int level = Level();
  bool open = controller && controller->Activated() == 1;
  // The free offer holds on level index 2 until 2 is saved. Elsewhere, level 5 with 4 saved shows
  // the video and gem buttons; with 5 saved and the point's flag at 1, selling starts without a
  // question.
  if (level == kFreeLevel && LevelActivated() != kFreeLevel) {
    ShowButtons(true, false, false);
    if (engine::Text* heading = HeadingText.get()) heading->SetText("Selling Point");
  } else if (LevelActivated() != level || !open) {
    ShowButtons(false, true, true);
    if (engine::Text* heading = HeadingText.get()) heading->SetText("Activate Selling Point");
    // ActivateForGems charges this same field, so the price shown is the price taken. Without an
    // economy the earlier value stays.
    if (EconomyManager* e = economy.get())
      gemsToBeDeducted = e->gemsRequiredToEnableSecondarySellPointForEachLevel;
    if (engine::Text* price = gemsRequired.get()) price->SetText(std::to_string(gemsToBeDeducted));
  } else {
    StartSelling();
  }
}

void SecondarySellingPanelUI::StartSelling() {
  // This is also the handler of the permanent purchase, which can arrive while the harvester is
  // away from a point; then nothing may be triggered. Unlike Activate, it neither saves the level
  // nor counts an activation.
  if (!inSecondarySellingZone) return;
  if (SellingPointController* c = currentSellingPointController.get()) c->SetActivated(1);
  if (GameManager* gm = gameManager.get()) gm->triggerSecondarySelling.Raise();
}

void SecondarySellingPanelUI::ResetSellingPointCount() { secondarySellingsActivated = 0; }

// ---- Buttons ----

void SecondarySellingPanelUI::Activate(int levelActivated) {
  // Shared by the video and gem paths. A negative argument leaves the saved level as it is. Both
  // marks are set before the event goes out, so a handler that reads them finds the point open.
  if (levelActivated >= 0) SetLevelActivated(levelActivated);
  if (SellingPointController* c = currentSellingPointController.get()) c->SetActivated(1);
  if (GameManager* gm = gameManager.get()) gm->triggerSecondarySelling.Raise();
  ++secondarySellingsActivated;
}

void SecondarySellingPanelUI::NormalButtonClicked() {
  engine::GameObject* button = normalButton ? &normalButton->gameObject() : nullptr;
  press_.Press(*this, button, [self = handleAs<SecondarySellingPanelUI>()] {
    if (SecondarySellingPanelUI* p = self.get()) p->ActivateFree();
  });
}

void SecondarySellingPanelUI::ActivateFree() {
  // Each activation is one press: a point already open is not opened again.
  if (OpenOnThisLevel() || !currentSellingPointController) return;
  if (GameManager* gm = gameManager.get()) gm->triggerSecondarySelling.Raise();
  if (Level() == kFreeLevel) SetLevelActivated(kFreeLevel);
  if (SellingPointController* c = currentSellingPointController.get()) c->SetActivated(1);
  ++secondarySellingsActivated;
  HidePanel();
  if (AnalyticsManager* a = analytics.get())
    a->LogSecondarySellingActivated(AnalyticsUsageType::Free, 1);
}

void SecondarySellingPanelUI::RVButtonClicked() {
  engine::GameObject* button = rvButton ? &rvButton->gameObject() : nullptr;
  press_.Press(*this, button, [self = handleAs<SecondarySellingPanelUI>()] {
    if (SecondarySellingPanelUI* p = self.get()) p->ActivateForVideo();
  });
}

void SecondarySellingPanelUI::ActivateForVideo() {
  if (OpenOnThisLevel() || videoPending_ || !currentSellingPointController) return;
  // Worked out once and captured, so the click, start and completion events carry the same number
  // even if the level changes meanwhile. Level index 4 is reported as 5.
  std::string level = AnalyticsManager::ThreeDigits(Level() + 1);
  if (AnalyticsManager* a = analytics.get())
    a->LogRewardedVideoClick(AnalyticsRvPlacementCategory::SecondarySelling, level);
  AdsManager* adsManager = ads.get();
  if (!adsManager) {
    engine::Log::Error("SecondarySellingPanelUI: no AdsManager; the point stays closed");
    return;
  }
  // Set before the request: should a callback run inside ShowRewardedVideo, setting the flag
  // afterwards would leave it true and block later videos.
  videoPending_ = true;
  engine::Handle<SecondarySellingPanelUI> self = handleAs<SecondarySellingPanelUI>();
  // Serves as both of the last two callbacks. It opens nothing and only lifts the flag, so that a
  // video can be asked for again.
  auto over = [self] {
    if (SecondarySellingPanelUI* p = self.get()) p->videoPending_ = false;
  };
  adsManager->ShowRewardedVideo(
      [self, level] {
        SecondarySellingPanelUI* p = self.get();
        if (!p) return;
        p->videoPending_ = false;
        // The point may have been opened with gems while the video was pending; it is then neither
        // activated nor counted twice.
        if (p->OpenOnThisLevel()) return;
        p->Activate(p->Level());
        if (AnalyticsManager* a = p->analytics.get()) {
          a->LogRewardedVideoCompleted(AnalyticsRvPlacementCategory::SecondarySelling, level);
          a->LogSecondarySellingActivated(AnalyticsUsageType::RV, p->secondarySellingsActivated);
        }
        p->HidePanel();
      },
      [self, level] {
        SecondarySellingPanelUI* p = self.get();
        if (AnalyticsManager* a = p ? p->analytics.get() : nullptr)
          a->LogRewardedVideoStarted(AnalyticsRvPlacementCategory::SecondarySelling, level);
      },
      over, over);
}

void SecondarySellingPanelUI::GemsButtonClicked() {
  engine::GameObject* button = gemButton ? &gemButton->gameObject() : nullptr;
  press_.Press(*this, button, [self = handleAs<SecondarySellingPanelUI>()] {
    if (SecondarySellingPanelUI* p = self.get()) p->ActivateForGems();
  });
}

void SecondarySellingPanelUI::ActivateForGems() {
  if (OpenOnThisLevel() || !currentSellingPointController) return;
  EconomyManager* e = economy.get();
  GameManager* gm = gameManager.get();
  if (!e || !gm) return;
  // A balance equal to the price is enough: at a price of 10, 10 gems go on to the payment, while
  // 9 open the shop in its gem mode and spend nothing.
  if (e->Gems() < gemsToBeDeducted) {
    gm->ToggleIAPPanel(true, GameEnums::IAPScreenMode::Gems);
    return;
  }
  // The subtraction can still refuse, so the point opens only after it has succeeded.
  if (!e->SubtractGems(gemsToBeDeducted)) return;
  Activate(Level());
  if (AnalyticsManager* a = analytics.get())
    a->LogSecondarySellingActivated(AnalyticsUsageType::Gems, secondarySellingsActivated);
  HidePanel();
}

}  // namespace game

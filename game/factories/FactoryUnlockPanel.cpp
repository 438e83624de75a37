// The factory unlock announcement.
#include "game/factories/FactoryUnlockPanel.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/time/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/hub/UIManager.h"

namespace game {
namespace {

constexpr float kGrowSeconds = 1.0f;
constexpr float kShrinkSeconds = 0.25f;

}  // namespace

// Setting showing_ arms the confirm button. The closing callback also reads it, so an announcement
// shown again while the previous card is still shrinking is not switched off by that earlier
// close.
void FactoryUnlockPanel::Show(const FactoryData& data) {
  showing_ = true;
  if (factoryUnlockedText) factoryUnlockedText->SetText(data.title + " Factory Available");
  if (factoryUnlockedIcon) factoryUnlockedIcon->SetSprite(data.lockedPanelIcon);
  if (factoryUnlockedGraphic) factoryUnlockedGraphic->SetSprite(data.lockedPanelGraphic);
  gameObject().SetActive(true);
  if (particles) particles->SetActive(true);
  if (UIManager* ui = uiEvents.get()) ui->ToggleScreenSpacePanels.Raise(false);
  if (background) background->SetActive(false);
  if (engine::RectTransform* card = panel.get()) {
    // The callback holds a handle to the background and not the panel itself, so it can run after
    // either is gone; the background appears only once the card has its full size.
    engine::Handle<engine::GameObject> back = background;
    // The tween runs from the current scale, so the card must be put at zero first or it would not
    // grow.
    card->transform().SetLocalScale(engine::Vec3(0.0f));
    engine::Tween::Of(world())
        .Scale(card->gameObject().handle(), 1.0f, kGrowSeconds)
        .ease(engine::Ease::InBack)
        .onComplete([back] {
          if (back) back->SetActive(true);
        });
  }
  SetGameplayShown(false);
}

// Both directions go through here so that player control, the two gameplay panels, their
// interactability and the mastery bar stay in step. Without a game manager nothing is changed, not
// even the event raised through uiEvents.
void FactoryUnlockPanel::SetGameplayShown(bool shown) {
  GameManager* gm = gameManager.get();
  if (!gm) {
    engine::Log::Warn("FactoryUnlockPanel: no game manager");
    return;
  }
  if (shown)
    gm->EnablePlayerControl();
  else
    gm->DisablePlayerControl();
  if (engine::GameObject* hud = gm->GetGameplayPanel()) hud->SetActive(shown);
  if (engine::GameObject* canvas = gm->GetInteractablePanel()) canvas->SetActive(shown);
  if (UIManager* ui = uiEvents.get()) ui->toggleGameplayPanelInteractability.Raise(shown);
  if (shown)
    gm->MoveMasteryBarDownwards();
  else
    gm->MoveMasteryBarUpwards();
}

void FactoryUnlockPanel::OnUnlockFactoryClicked() {
  // One confirmation per announcement.
  if (!showing_) return;
  showing_ = false;
  if (background) background->SetActive(false);
  if (particles) particles->SetActive(false);
  engine::KeyValueStore& store = world().store();
  if (store.HasKey(arrowForFactoryShown)) {
    StartCameraTransition(0.0f);
  } else {
    // The key is written and saved before the delay starts, so the trail is switched on by one
    // confirmation only, even if the game closes during the two seconds of waiting.
    store.SetInt(arrowForFactoryShown, 1);
    store.Save();
    if (UIManager* ui = uiEvents.get()) ui->toggleFactoryArrowTrail.Raise(true);
    StartCameraTransition(kArrowFirstDelay);
  }
  // The shrink ends after this method has returned, so the closing step reaches the panel through
  // a handle and gives up if the panel is gone or showing again.
  engine::Handle<FactoryUnlockPanel> self = handleAs<FactoryUnlockPanel>();
  auto undo = [self] {
    FactoryUnlockPanel* me = self.get();
    if (!me || me->showing_) return;
    if (UIManager* ui = me->uiEvents.get()) ui->ToggleScreenSpacePanels.Raise(true);
    me->gameObject().SetActive(false);
    me->SetGameplayShown(true);
  };
  // With no card to shrink there is no tween to wait for, and the closing step runs at once.
  if (engine::RectTransform* card = panel.get())
    engine::Tween::Of(world())
        .Scale(card->gameObject().handle(), 0.0f, kShrinkSeconds)
        .ease(engine::Ease::InBack)
        .onComplete(undo);
  else
    undo();
}

// Run by the game manager, which outlives this panel's short visit.
void FactoryUnlockPanel::StartCameraTransition(float delay) {
  GameManager* gm = gameManager.get();
  if (!gm) return;
  // No delay means a direct call, so the unlock runs before OnUnlockFactoryClicked starts to
  // shrink the card.
  if (delay <= 0.0f) {
    gm->UnlockFactoryLevelAchieved();
    return;
  }
  engine::Handle<GameManager> h = gameManager;
  gm->Invoke(
      "UnlockFactoryLevelAchieved",
      [h] {
        if (GameManager* m = h.get()) m->UnlockFactoryLevelAchieved();
      },
      delay);
}

}  // namespace game

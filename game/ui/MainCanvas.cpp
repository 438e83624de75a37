// Switching the gameplay controls off and on for full-screen panels.
#include "game/ui/MainCanvas.h"

#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/VirtualJoystick.h"
#include "game/core/GameManager.h"
#include "game/hub/UIManager.h"

namespace game {

void MainCanvas::Start() {
  joystick = world().FindObjectOfType<engine::VirtualJoystick>(true);
  canvasGroup = gameObject().GetComponent<engine::CanvasGroup>();
  if (UIManager* ui = uiManager.get()) {
    subscriptions_ +=
        ui->ToggleScreenSpacePanels.Connect(this, &MainCanvas::DisableScreenSpacePanels);
  }
}

void MainCanvas::OnDestroy() { subscriptions_.Clear(); }

// Each part is looked up and checked separately, so a missing joystick, group or manager does not
// keep the others from switching.
void MainCanvas::DisableScreenSpacePanels(bool toggle) {
  if (engine::VirtualJoystick* stick = joystick.get()) stick->gameObject().SetActive(toggle);
  GameManager* gm = gameManager.get();
  if (gm) toggle ? gm->EnablePlayerControl() : gm->DisablePlayerControl();
  engine::CanvasGroup* group = canvasGroup.get();
  if (group) {
    group->SetInteractable(toggle);
    group->SetBlocksRaycasts(toggle);
    // Transparent in both directions at first; the toggle branch below lifts it back to 1, so a
    // switch-off is what leaves it at 0.
    group->SetAlpha(0.0f);
  }
  if (gm && gm->GetInteractablePanel()) gm->GetInteractablePanel()->SetActive(toggle);
  // Passes the switch on to the HUD, whose ToggleInteractability sets whether its background takes
  // raycasts.
  if (UIManager* ui = uiManager.get()) ui->toggleGameplayPanelInteractability.Raise(toggle);
  if (toggle) {
    if (gm) gm->MoveMasteryBarDownwards();
    if (group) group->SetAlpha(1.0f);
  } else if (gm) {
    gm->MoveMasteryBarUpwards();
  }
}

}  // namespace game

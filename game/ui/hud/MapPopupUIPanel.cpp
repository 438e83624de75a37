/*
 * Shows whether the next level is open and takes the player there. DecideShowingButton puts one
 * unlock check on the button, the label and the trail; OnNextClicked checks again, may ask for an
 * interstitial, and goes on to LoadNextLevel. On a bonus level that last step waits for the crop
 * sale's callback.
 */
#include "game/ui/hud/MapPopupUIPanel.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/hub/UIManager.h"
#include "game/offers/AdsManager.h"
#include "game/tutorial/FTUEManager.h"

namespace game {

void MapPopupUIPanel::OnEnable() {
  if (engine::GameObject* popup = nextLevelPopup.get()) popup->SetActive(true);
}

void MapPopupUIPanel::DecideShowingButton() {
  GameManager* gm = gameManager.get();
  bool unlocked = gm && gm->CheckIfLevelUnlocked();
  engine::Button* button = NextButton.get();
  if (button) {
    button->gameObject().SetActive(true);
    button->SetInteractable(unlocked);
  }
  if (engine::Text* text = NextLevel.get()) {
    text->gameObject().SetActive(true);
    // Level() counts from 0 and the label from 1, so index 0 gives "Level 2". Without a manager it
    // reads "Level 1 Locked".
    int next = gm ? gm->Level() + 2 : 1;
    text->SetText("Level " + std::to_string(next) + (unlocked ? " Unlocked" : " Locked"));
  }
  if (LevelMapPath* trail = path.get()) trail->Show(gm ? gm->Level() : 0, unlocked);
}

void MapPopupUIPanel::OnNextClicked() {
  GameManager* gm = gameManager.get();
  // A second tap while the level ends would complete it twice; a locked
  // level is not left, whatever the button shows.
  if (!gm || gm->isLoadingNextLevel || !gm->CheckIfLevelUnlocked()) return;
  if (AdsManager::AsksForInterstitialAt(InterstitialMoment::LevelMapNext))
    if (AdsManager* ads = adsManager.get()) ads->ShowInterstitial();
  if (engine::GameObject* popup = nextLevelPopup.get()) popup->SetActive(false);
  gm->DisablePlayerControl();
  // Set before either way on, since the sale may report back later and a tap in between must find
  // it set.
  gm->isLoadingNextLevel = true;
  if (!gm->IsBonusLevel()) {
    LoadNextLevel();
    return;
  }
  // The callback holds a handle, so a panel destroyed before the sale ends is not called.
  engine::Handle<MapPopupUIPanel> self = handleAs<MapPopupUIPanel>();
  gm->SellBonusCrops([self] {
    if (MapPopupUIPanel* panel = self.get()) panel->LoadNextLevel();
  });
}

void MapPopupUIPanel::LoadNextLevel() {
  GameManager* gm = gameManager.get();
  if (!gm) return;
  gm->OnLevelSuccess.Raise();
  gm->StartNextLevelThroughMap(true, true);
  if (UIManager* ui = uiManager.get()) ui->toggleArrow.Raise(false);
  if (FTUEManager* ftue = ftueManager.get()) ftue->nextLevelEnabledThroughMap = true;
}

void MapPopupUIPanel::SkipPressed() {
  if (GameManager* gm = gameManager.get()) gm->HideMapPopupPanel();
}

}  // namespace game

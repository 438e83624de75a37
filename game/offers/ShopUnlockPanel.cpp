/*
 * Announces an unlocked building and holds the game until the player confirms. Show picks the
 * picture and text, scales the sheet up and hides the HUD; OnUnlockShopClicked reports to the game
 * manager and scales it down. The delayed steps run as tasks, at most one at a time, because both
 * functions stop the running ones first. The HUD and player control come back only at the end of
 * CloseLater.
 */
#include "game/offers/ShopUnlockPanel.h"

#include "engine/scene/World.h"
#include "engine/time/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/services/AbTestingManager.h"
#include "game/hub/UIManager.h"

namespace game {
namespace {

void Apply(const engine::Handle<engine::Image>& image, const UnlockSprite& look) {
  if (engine::Image* i = image.get()) {
    i->SetSprite(look.sprite);
    i->SetColor(look.color);
  }
}

void SetShown(engine::GameObject* go, bool shown) {
  if (go) go->SetActive(shown);
}

}  // namespace

bool ShopUnlockPanel::IsShowing() const { return gameObject().activeSelf(); }

void ShopUnlockPanel::SetHudShown(bool shown) {
  GameManager* gm = gameManager.get();
  if (!gm) return;
  SetShown(gm->GetGameplayPanel(), shown);
  SetShown(gm->GetInteractablePanel(), shown);
  if (shown) {
    gm->EnablePlayerControl();
    gm->MoveMasteryBarDownwards();
  } else {
    gm->DisablePlayerControl();
    gm->MoveMasteryBarUpwards();
  }
  if (UIManager* hub = ui.get()) hub->toggleGameplayPanelInteractability.Raise(shown);
}

void ShopUnlockPanel::Show(GameEnums::BuildingType buildingType) {
  if (buildingType == GameEnums::BuildingType::WorkerShop) {
    // Leaves before anything is changed, so the HUD and player control stay as they were.
    if (AbTestingManager::AbConfig.ab_worker_system == 0) return;
    if (engine::Image* top = topImage.get()) top->gameObject().SetActive(false);
    GameManager* gm = gameManager.get();
    int level = gm ? gm->LevelNumberExcludingBonus() : 0;
    // Index 0 stands for the first farmer and 1 for the second; without the hook the first is
    // announced.
    int index = hooks.workerUnlockedAt ? hooks.workerUnlockedAt(level) : 0;
    // Any other index keeps the previous picture and text.
    if (index == 0 || index == 1) {
      Apply(unlockImage, index == 0 ? workerSprite : worker2Sprite);
      if (engine::Text* text = unlockText.get())
        text->SetText(index == 0 ? "Add a farmer permanently!" : "Add second farmer!");
    }
  } else if (buildingType == GameEnums::BuildingType::Shop) {
    Apply(unlockImage, shopSprite);
    if (engine::Image* top = topImage.get()) top->gameObject().SetActive(true);
    Apply(topImage, shopTopSprite);
    if (engine::Text* text = unlockText.get()) text->SetText("Garage Unlocked");
  }
  currentBuildingType = buildingType;
  closing_ = false;
  gameObject().SetActive(true);
  SetShown(particles.get(), true);
  if (UIManager* hub = ui.get()) hub->ToggleScreenSpacePanels.Raise(false);
  SetShown(background.get(), false);
  if (engine::GameObject* sheet = panel.get()) {
    sheet->transform().SetLocalScale(engine::Vec3(0.0f));
    engine::Tween::Of(world()).Scale(sheet->handle(), 1.0f, kInSeconds).ease(engine::Ease::InBack);
  }
  // If the panel is shown again while closing, the pending CloseLater would hide it 0.25 s later,
  // so it is stopped here.
  StopAllTasks();
  StartTask(ShowBackgroundLater());
  SetHudShown(false);
}

void ShopUnlockPanel::OnUnlockShopClicked() {
  // One confirmation per showing.
  if (closing_ || !IsShowing()) return;
  // Stays true until the next Show, so further taps during the 0.25 s of closing do not report the
  // unlock again.
  closing_ = true;
  if (GameManager* gm = gameManager.get()) gm->UnlockShopLevelAchieved(currentBuildingType);
  SetShown(background.get(), false);
  SetShown(particles.get(), false);
  if (engine::GameObject* sheet = panel.get())
    engine::Tween::Of(world()).Scale(sheet->handle(), 0.0f, kOutSeconds).ease(engine::Ease::InBack);
  // A tap within the first second would otherwise let ShowBackgroundLater bring the background
  // back during the closing.
  StopAllTasks();
  // Tasks, not the tweens' ends: a level change cancels every tween.
  StartTask(CloseLater());
}

engine::Task ShopUnlockPanel::ShowBackgroundLater() {
  co_await engine::WaitForSeconds(kInSeconds);
  SetShown(background.get(), true);
}

engine::Task ShopUnlockPanel::CloseLater() {
  co_await engine::WaitForSeconds(kOutSeconds);
  if (UIManager* hub = ui.get()) hub->ToggleScreenSpacePanels.Raise(true);
  SetHudShown(true);
  gameObject().SetActive(false);
}

}  // namespace game

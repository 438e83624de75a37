/*
 * Turns three guide objects on and off in answer to events of the UI hub. Start subscribes the
 * three toggle handlers and OnDestroy takes them off; each handler passes its flag on to SetShown.
 * Two of the events drive nextLevelArea, so the later one decides whether it shows.
 */
#include "game/visual/ArrowTrailsController.h"

#include "game/hub/UIManager.h"
#include "game/util/MissingLink.h"

namespace game {

void ArrowTrailsController::Start() {
  UIManager* ui = hub.get();
  if (!ui) {
    ReportMissingLink(*this, "ArrowTrailsController", "UI event hub");
    return;
  }
  ui->togglePlatformArrows.Add(this, &ArrowTrailsController::TogglePlatformArrows);
  ui->toggleFactoryArrowTrail.Add(this, &ArrowTrailsController::ToggleFactoryArrows);
  ui->toggleNextLevelPlaform.Add(this, &ArrowTrailsController::ToggleNextLevelPlatformArea);
  subscribed_ = true;
}

void ArrowTrailsController::OnDestroy() {
  UIManager* ui = hub.get();
  // The handlers come off only if Start put them on and the hub handle still resolves.
  if (!ui || !subscribed_) return;
  ui->togglePlatformArrows.Remove(this, &ArrowTrailsController::TogglePlatformArrows);
  ui->toggleFactoryArrowTrail.Remove(this, &ArrowTrailsController::ToggleFactoryArrows);
  ui->toggleNextLevelPlaform.Remove(this, &ArrowTrailsController::ToggleNextLevelPlatformArea);
}

void ArrowTrailsController::TogglePlatformArrows(bool toggle) {
  SetShown(arrowPrent, toggle);
  SetShown(nextLevelArea, toggle);
}

void ArrowTrailsController::ToggleFactoryArrows(bool toggle) {
  SetShown(arrowTrailFactory, toggle);
}

void ArrowTrailsController::ToggleNextLevelPlatformArea(bool toggle) {
  SetShown(nextLevelArea, toggle);
}

void ArrowTrailsController::SetShown(const engine::Handle<engine::GameObject>& object, bool shown) {
  // A handle that resolves to nothing is skipped, so the other object of the same toggle still
  // switches.
  if (engine::GameObject* go = object.get()) go->SetActive(shown);
}

}  // namespace game

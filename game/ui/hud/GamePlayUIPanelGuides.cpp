// The HUD's guidance and the bonus level: the pointer arrow, the storage-bar
// and worker tutorials, the camera tour that shows the level map once, and
// the bonus bar with its countdown.
#include <cmath>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/time/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/LevelController.h"
#include "game/core/LevelData.h"
#include "game/harvester/CameraManager.h"
#include "game/harvester/FollowCamera.h"
#include "game/harvester/PlayerController.h"
#include "game/hub/UIManager.h"
#include "game/tutorial/FTUEManager.h"
#include "game/ui/hud/GamePlayUIPanel.h"
#include "game/ui/hud/HudTweens.h"

namespace game {
namespace {

using engine::Ease;
using engine::RectTransform;
using engine::Vec3;

// The tour starts only while the mastery fill is within this distance of full, so 0.96 passes and
// 0.94 does not.
constexpr float kMapTourFill = 0.05f;
// The bonus countdown turns red once this share of the level's time or less is left: for a 30 s
// level, from 6 s on.
constexpr float kRedTimerShare = 0.2f;

void MoveCamera(CameraManager* cameras, const CameraSetupData& setup) {
  if (cameras) cameras->SetupCamera(setup);
}

// The member pointer picks which of the UI manager's bool events is raised, so one null check
// serves them all.
void RaiseUi(UIManager* ui, engine::Event<bool> UIManager::*event, bool value) {
  if (ui) (ui->*event).Raise(value);
}

}  // namespace

// Pointer arrow.

void GamePlayUIPanel::ToggleFTUE(bool toggle) {
  RectTransform* arrow = FTUEArrow.get();
  if (!arrow) return;
  arrow->gameObject().SetActive(toggle);
}

// Storage-bar and worker tutorials: after 1 s the circle grows for 1 s,
// then the bubble grows; 3 s after the circle the tutorial ends.

engine::Task GamePlayUIPanel::TutorialCircle(engine::Handle<RectTransform> circle,
                                             engine::Handle<RectTransform> bubble,
                                             void (GamePlayUIPanel::*done)()) {
  // Both start from nothing so that the later tweens have something to grow. Each widget's handle
  // is tested again after a wait, because the widget can go away in the meantime.
  for (RectTransform* rt : {circle.get(), bubble.get()})
    if (rt) rt->transform().SetLocalScale(Vec3(0.0f));
  if (circle) circle->gameObject().SetActive(false);
  co_await engine::WaitForSeconds(1.0);
  if (circle) {
    circle->gameObject().SetActive(true);
    hud::ScaleTo(&circle->gameObject(), 1.0f, 1.0f);
  }
  co_await engine::WaitForSeconds(1.0);
  if (bubble) hud::ScaleTo(&bubble->gameObject(), 1.0f, 1.0f, Ease::OutBack);
  // From the start this makes 1 + 1 + 3 = 5 s. The done step runs even when the circle and the
  // bubble are gone, since it is what brings the joystick back.
  co_await engine::WaitForSeconds(3.0);
  (this->*done)();
}

void GamePlayUIPanel::ShowCapacityBarTutorial() {
  // The bar asks again with every pick-up past 0.8 until the tutorial is over.
  if (showingCapacityBarFTUE) return;
  // Set before the task starts and cleared by HideCapacityBarTutorial, so requests made during the
  // 5 s of the guide start no second one.
  showingCapacityBarFTUE = true;
  SetJoystickShown(false);
  if (GameManager* gm = gm_.get()) {
    gm->DisablePlayerControl();
    gm->ToggleGamePlayElements(true);
  }
  hud::SetShown(capacityBarTutorial.get(), true);
  StartTask(
      TutorialCircle(circleImage, speechBubbleCapacity, &GamePlayUIPanel::HideCapacityBarTutorial));
}

// TutorialCircle calls this as its done step. It undoes what ShowCapacityBarTutorial set up and
// records on the game manager that the guide has been shown.
void GamePlayUIPanel::HideCapacityBarTutorial() {
  showingCapacityBarFTUE = false;
  if (GameManager* gm = gm_.get()) gm->capacityBarFTUEShown = true;
  SetJoystickShown(true);
  hud::SetShown(capacityBarTutorial.get(), false);
  // The guide took control away, so it gives it back: a finger still on the
  // stick would otherwise wait for a release that never comes.
  if (MovementMayResume())
    if (PlayerController* player = Player()) player->ToggleMovement(true);
}

// First half of the worker guide: it takes the joystick and player control away and sends the
// camera to the worker. The circle and bubble wait for OnCameraZoomedOnworker, so they do not
// appear over a moving view.
void GamePlayUIPanel::ShowWorkerFTUE() {
  if (showingWorkerFTUE_) return;
  showingWorkerFTUE_ = true;
  // Following stops before the new setup is applied, so the two do not steer the camera at once.
  // HideWorkerTutorial starts it again.
  if (FollowCamera* follow = followCamera.get()) follow->StopFollowing();
  MoveCamera(cameraManager.get(), workerCameraData);
  SetJoystickShown(false);
  if (GameManager* gm = gm_.get()) gm->DisablePlayerControl();
}

void GamePlayUIPanel::OnCameraZoomedOnworker() {
  // The flag ties this report to ShowWorkerFTUE; a report that comes when no worker guide is under
  // way opens nothing.
  if (!showingWorkerFTUE_) return;
  hud::SetShown(workerTutorial.get(), true);
  StartTask(
      TutorialCircle(workerCircleImage, speechBubbleWorker, &GamePlayUIPanel::HideWorkerTutorial));
}

void GamePlayUIPanel::HideWorkerTutorial() {
  showingWorkerFTUE_ = false;
  SetJoystickShown(true);
  hud::SetShown(workerTutorial.get(), false);
  if (UIManager* ui = uiManager.get()) ui->OnWorkerTutorialCompleted.Raise();
  if (FollowCamera* follow = followCamera.get()) follow->StartFollowing();
}

// The camera tour that shows where the next level waits, once per device.

void GamePlayUIPanel::ShowNextLevelTransition() {
  // The saved value is 1 once a tour has begun. The tour is also refused while one is running,
  // while the mastery bar is not about full, and after the player has already gone on through the
  // map.
  Saved<int> moveToMap(world().store(), FTUEManager::moveToMap);
  FTUEManager* ftue = ftueManager.get();
  if (showingNextLevelFTUE || moveToMap.Get() == 1 ||
      std::fabs(GetMasteryFillAmount() - 1.0f) > kMapTourFill ||
      (ftue && ftue->nextLevelEnabledThroughMap))
    return;
  showingNextLevelFTUE = true;
  if (GameManager* gm = gm_.get()) gm->DisablePlayerControl();
  // Saved before the tour runs rather than at its end, so a tour that is cut short is not shown
  // again.
  moveToMap.Set(1);
  if (ftue) {
    ftue->dontToggle = true;
    ftue->state = FTUEManager::kGoToMap;
    ftue->needToShowArrowForNextLevel = true;
  }
  if (UIManager* ui = uiManager.get()) ui->resetFtuePosition.Raise();
  StartTask(MapTour());
}

// The waits add up to 1.2 + 0.5 + 1.5 + 4.0 + 0.8 = 8 s. The joystick, following and player
// control return only at the end, so a new step must not leave the task before that part.
engine::Task GamePlayUIPanel::MapTour() {
  RaiseUi(uiManager.get(), &UIManager::togglePlatformArrows, true);
  co_await engine::WaitForSeconds(1.2);
  if (PlayerController* player = Player()) player->StopHarvesterMovement();
  SetJoystickShown(false);
  if (FollowCamera* follow = followCamera.get()) follow->StopFollowing();
  // Read after following has stopped, so this is the view the camera rests in. It serves both as
  // the base of the short zoom and as the view to return to.
  CameraSetupData back;
  if (engine::Camera* camera = engine::Camera::main(world())) {
    back.position = camera->transform().position();
    back.eulerAngles = camera->transform().eulerAngles();
    back.FOV = camera->fieldOfView();
  }
  CameraSetupData zoom = back;
  // A camera at (10, 20, -5) goes to (10, 23, -8) with its angles and field of view unchanged.
  zoom.position += Vec3(0.0f, 3.0f, -3.0f);
  co_await engine::WaitForSeconds(0.5);
  MoveCamera(cameraManager.get(), zoom);
  co_await engine::WaitForSeconds(1.5);
  GameManager* gm = gm_.get();
  LevelController* levels = gm ? gm->GetLevelController() : nullptr;
  // The map's view follows the level; the field keeps the shifted value.
  if (levels) mapCameraData.position.x += 50.0f * static_cast<float>(levels->GetCurrentLevel());
  // When GetCurrentLevel() gives 3, x has moved by 50 * 3 = 150.
  MoveCamera(cameraManager.get(), mapCameraData);
  co_await engine::WaitForSeconds(4.0);
  MoveCamera(cameraManager.get(), back);
  co_await engine::WaitForSeconds(0.8);
  SetJoystickShown(true);
  if (FollowCamera* follow = followCamera.get()) follow->StartFollowing();
  RaiseUi(uiManager.get(), &UIManager::togglePlatformArrows, false);
  // The pointer fetched before the waits may be stale by now, so the handle is asked again.
  if ((gm = gm_.get())) gm->EnablePlayerControl();
  RaiseUi(uiManager.get(), &UIManager::toggleArrow, true);
  showingNextLevelFTUE = false;
}

// Bonus level.

void GamePlayUIPanel::BonusLevelStarted() {
  GameManager* gm = gm_.get();
  LevelData* data = gm ? gm->GetCurrLevelData() : nullptr;
  if (RectTransform* sell = extraSell.get()) sell->gameObject().SetActive(false);
  hud::SetShown(bonusLevelUI.get(), true);
  if (engine::Image* fill = bonusMasteryProgress.get()) fill->SetFillAmount(0.0f);
  if (engine::Text* label = bonusMasteryText.get())
    label->SetText("0/" + std::to_string(BonusTotal()));
  // Without level data the time is 0, and BonusTimer then ends at its first tick.
  int seconds = data ? data->levelTime : 0;
  hud::SetShown(timerBase.get(), true);
  if (engine::Image* bar = timerBarFG.get()) {
    bar->SetFillAmount(1.0f);
    bar->SetSprite(orangeTimerFill.sprite);
    bar->SetColor(orangeTimerFill.color);
  }
  if (engine::Text* text = timerText.get()) {
    text->SetText(std::to_string(seconds));
    text->SetColor(orangeTimerFill.color);
  }
  remainingTimeInBonusLevel = seconds;
  // A set flag from an earlier bonus level would make OnHarvestingStarted refuse the new
  // countdown.
  bonusTimerEnded_ = false;
}

void GamePlayUIPanel::OnHarvestingStarted() {
  GameManager* gm = gm_.get();
  // One countdown per bonus level, however often the first cut is reported.
  if (!gm || !gm->IsBonusLevel() || bonusTimerTask_ != 0 || bonusTimerEnded_) return;
  // A nonzero id means the countdown is running. BonusTimer sets it back to 0 at its end, and from
  // then on bonusTimerEnded_ keeps a second one from starting.
  bonusTimerTask_ = StartTask(BonusTimer());
}

engine::Task GamePlayUIPanel::BonusTimer() {
  GameManager* gm = gm_.get();
  LevelData* data = gm ? gm->GetCurrLevelData() : nullptr;
  int levelTime = data ? data->levelTime : 0;
  while (true) {
    co_await engine::WaitForSeconds(1.0);
    --remainingTimeInBonusLevel;
    // With a level time of 0 the first tick brings the counter to -1; the bar and the text still
    // show 0.
    int shown = remainingTimeInBonusLevel > 0 ? remainingTimeInBonusLevel : 0;
    if (engine::Image* bar = timerBarFG.get())
      bar->SetFillAmount(levelTime > 0 ? static_cast<float>(shown) / static_cast<float>(levelTime)
                                       : 0.0f);
    if (engine::Text* text = timerText.get()) text->SetText(std::to_string(shown));
    // At or past 0: a level without seconds ends at its first tick.
    if (remainingTimeInBonusLevel <= 0) break;
    // Checked after the break, so the last tick changes no colours. With 30 s the share is 6: the
    // tick to 7 stays orange and the tick to 6 turns red.
    if (static_cast<float>(remainingTimeInBonusLevel) <=
        static_cast<float>(levelTime) * kRedTimerShare) {
      if (engine::Image* bar = timerBarFG.get()) {
        bar->SetSprite(redTimerFill.sprite);
        bar->SetColor(redTimerFill.color);
      }
      if (engine::Text* text = timerText.get()) text->SetColor(redTimerFill.color);
    }
  }
  remainingTimeInBonusLevel = 0;
  // The id and the flag are settled before the event is raised: a listener that calls
  // StopBonusTimer then does not stop the very task it is called from.
  bonusTimerTask_ = 0;
  bonusTimerEnded_ = true;
  HideBonusTimerSoon();
  if ((gm = gm_.get())) gm->OnBonusLevelEnded.Raise();
}

// Clears the ended flag as well as the task, so the next reported harvest in a bonus level can
// start a countdown.
void GamePlayUIPanel::StopBonusTimer() {
  if (bonusTimerTask_ != 0) StopTask(bonusTimerTask_);
  bonusTimerTask_ = 0;
  bonusTimerEnded_ = false;
}

void GamePlayUIPanel::HideBonusTimerSoon() {
  // The callback holds the widget's own handle, not the panel. If the widget is gone a second
  // later, SetShown gets null and does nothing.
  engine::Handle<engine::GameObject> base = timerBase;
  Invoke(
      "HideBonusTimer", [base] { hud::SetShown(base.get(), false); }, 1.0f);
}

}  // namespace game

/*
 * While enabled, listens for level start, level success and the end of the worker tutorial, and
 * shows or hides two worker objects in response. The level handlers act only on the tutorial level
 * with the worker system on; the tutorial handler checks neither. Both managers must be set before
 * OnEnable, or nothing is subscribed until the next enable.
 */
#include "game/workers/WorkerAbPlatformManager.h"

#include "engine/scene/GameObject.h"
#include "game/core/GameManager.h"
#include "game/hub/UIManager.h"

namespace game::Worker_AI {

void WorkerAbPlatformManager::Start() {
  // The system's state is asked for when the delay ends, not now, so an answer that settles within
  // that second still counts.
  Invoke(
      "SwitchOff",
      [this] {
        if (WorkersOn()) return;
        for (const auto& h : workerRelatedObjects)
          if (engine::GameObject* go = h.get()) go->SetActive(false);
      },
      kSwitchOffDelay);
}

void WorkerAbPlatformManager::OnEnable() {
  GameManager* gm = gameManager.get();
  UIManager* ui = uiManager.get();
  if (!gm || !ui) return;
  gm->OnLevelStarted.Add(this, &WorkerAbPlatformManager::OnLevelStarted);
  gm->OnLevelSuccess.Add(this, &WorkerAbPlatformManager::OnLevelSuccess);
  ui->OnWorkerTutorialCompleted.Add(this, &WorkerAbPlatformManager::OnWorkerTutorialCompleted);
  subscribed_ = true;
}

void WorkerAbPlatformManager::OnDisable() {
  if (!subscribed_) return;
  // Cleared first, so a second disable removes nothing; each manager is then looked up again, as
  // either may have gone since OnEnable.
  subscribed_ = false;
  if (GameManager* gm = gameManager.get()) {
    gm->OnLevelStarted.Remove(this, &WorkerAbPlatformManager::OnLevelStarted);
    gm->OnLevelSuccess.Remove(this, &WorkerAbPlatformManager::OnLevelSuccess);
  }
  if (UIManager* ui = uiManager.get())
    ui->OnWorkerTutorialCompleted.Remove(this, &WorkerAbPlatformManager::OnWorkerTutorialCompleted);
}

bool WorkerAbPlatformManager::OnTutorialLevel() const {
  const GameManager* gm = gameManager.get();
  return gm && gm->Level() == kTutorialLevel && WorkersOn();
}

void WorkerAbPlatformManager::OnLevelStarted() {
  if (!OnTutorialLevel()) return;
  if (engine::GameObject* ftue = FTUEWorker.get()) ftue->SetActive(true);
}

void WorkerAbPlatformManager::OnLevelSuccess() {
  if (!OnTutorialLevel()) return;
  if (engine::GameObject* w = worker.get()) w->SetActive(false);
}

void WorkerAbPlatformManager::OnWorkerTutorialCompleted() {
  engine::GameObject* w = worker.get();
  engine::GameObject* ftue = FTUEWorker.get();
  if (!w) return;
  if (ftue) {
    // Moved before it is activated, so that it appears where the tutorial worker stood.
    w->transform().SetPosition(ftue->transform().position());
    ftue->SetActive(false);
  }
  w->SetActive(true);
}

}  // namespace game::Worker_AI

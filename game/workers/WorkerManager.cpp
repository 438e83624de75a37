/*
 * Decides which of two buildings stands on the platform and runs the timed swap between them. At
 * start the reached level picks the view at once. When an unlock level is achieved, the camera
 * leaves the player, the swap task runs, and following resumes. FindEntry also records the unlock,
 * so both level queries write to the store when they match.
 */
#include "game/workers/WorkerManager.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/TweenManager.h"
#include "game/model/SavedKeys.h"
#include "game/harvester/CameraManager.h"
#include "game/harvester/FollowCamera.h"

namespace game::Worker_AI {
namespace {

void Show(const engine::Handle<engine::GameObject>& h, bool shown) {
  if (engine::GameObject* go = h.get()) go->SetActive(shown);
}

}  // namespace

void WorkerManager::Start() {
  // Without the callback the level counts as 0. Reaching or passing one entry is enough: with
  // entries {5, 12}, level 7 unlocks through 5.
  const int reached = levelNumberExcludingBonus ? levelNumberExcludingBonus() : 0;
  for (int level : unlockWorkersAtLevel)
    if (reached >= level) {
      MarkUnlocked();
      ShowUnlocked();
      return;
    }
  Show(workerBuildingUnlocked, false);
  Show(workerBuildingLocked, true);
}

void WorkerManager::MarkUnlocked() {
  isWorkerUnlocked = true;
  Saved<int>(world().store(), keys::kUnlockWorker).Set(1);
}

void WorkerManager::ShowUnlocked() {
  Show(workerBuildingUnlocked, true);
  Show(workerBuildingLocked, false);
}

bool WorkerManager::CheckIfWorkerUnlocked(int level) { return FindEntry(level) >= 0; }

int WorkerManager::GetWorkerUnlockedIndex(int level) { return std::max(0, FindEntry(level)); }

// The entry's index (and the building unlocked), or -1 when none matches.
int WorkerManager::FindEntry(int level) {
  // Exact match, unlike Start: with {5, 12}, level 12 gives 1 and level 7 gives -1.
  for (size_t i = 0; i < unlockWorkersAtLevel.size(); ++i)
    if (unlockWorkersAtLevel[i] == level) {
      MarkUnlocked();
      return static_cast<int>(i);
    }
  return -1;
}

void WorkerManager::OnUnlockLevelAchieved() {
  if (FollowCamera* follow = followCamera.get()) follow->StopFollowing();
  if (CameraManager* camera = cameraManager.get()) camera->SetupCamera(unlockCameraData);
  Invoke(
      "OnCameraZoomedIn", [this] { OnCameraZoomedIn(); }, kZoomWait);
}

void WorkerManager::OnCameraZoomedIn() {
  StartTask(SwapBuildings());
  // The swap takes 0.5 + 0.5 seconds, so the camera leaves about when the new building is fully
  // grown.
  Invoke(
      "StartFollowingPlayer", [this] { StartFollowingPlayer(); }, kZoomWait);
}

// The locked building shrinks away, the unlocked one grows in and then
// pulses without end to draw the eye.
engine::Task WorkerManager::SwapBuildings() {
  auto& tweens = world().system<engine::TweenManager>();
  tweens.Scale(workerBuildingMeshLocked, 0.0f, kSwapSeconds);
  co_await engine::WaitForSeconds(kSwapSeconds);
  ShowUnlocked();
  // Zeroed in the same step as it is shown, so it doesn't appear at full size first.
  if (engine::GameObject* mesh = workerBuildingMeshUnlocked.get())
    mesh->transform().SetLocalScale(engine::Vec3(0.0f));
  tweens.Scale(workerBuildingMeshUnlocked, 1.0f, kSwapSeconds).ease(engine::Ease::OutBack);
  co_await engine::WaitForSeconds(kSwapSeconds);
  // Each leg lasts half of kPulseSeconds: one second up to 1.1, one second back.
  tweens.Scale(workerBuildingMeshUnlocked, kPulseScale, kPulseSeconds * 0.5f)
      .loops(-1, engine::LoopType::PingPong);
}

void WorkerManager::StartFollowingPlayer() {
  if (FollowCamera* follow = followCamera.get()) follow->StartFollowing();
}

}  // namespace game::Worker_AI

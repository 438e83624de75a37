// The worker building on the platform: locked until the player reaches one of
// its unlock levels, then shown unlocked (with a camera visit the first time)
// and opening the worker shop when driven into. Its events tell the shop when
// the panel shows and which slot was bought.
#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "engine/time/Task.h"
#include "game/model/CameraSetupData.h"

namespace engine {
class GameObject;
}

namespace game {
class CameraManager;
class FollowCamera;
}  // namespace game

namespace game::Worker_AI {

class WorkerManager : public engine::Component {
 public:
  static constexpr float kZoomWait = 1.0f;
  static constexpr float kSwapSeconds = 0.5f;
  static constexpr float kPulseSeconds = 2.0f;
  static constexpr float kPulseScale = 1.1f;

  void Start() override;

  bool CheckIfWorkerUnlocked(int level);
  // 0 also when no entry matches.
  int GetWorkerUnlockedIndex(int level);
  void OnUnlockLevelAchieved();
  void OnCameraZoomedIn();
  void StartFollowingPlayer();
  bool IsWorkerUnlocked() const { return isWorkerUnlocked; }

  engine::Handle<engine::GameObject> workerBuildingLocked, workerBuildingMeshLocked;
  engine::Handle<engine::GameObject> workerBuildingUnlocked, workerBuildingMeshUnlocked;
  CameraSetupData unlockCameraData;
  std::vector<int> unlockWorkersAtLevel;  // level numbers without bonus levels
  bool isWorkerUnlocked = false;

  engine::Event<bool> ShowWorkerPanel;
  engine::Event<int> UnlockWorker;

  // Set by the builder.
  std::function<int()> levelNumberExcludingBonus;
  engine::Handle<FollowCamera> followCamera;
  engine::Handle<CameraManager> cameraManager;

 private:
  int FindEntry(int level);
  void MarkUnlocked();
  void ShowUnlocked();
  engine::Task SwapBuildings();
};

}  // namespace game::Worker_AI

// The worker shop's 3D scene: a display worker per slot, shown locked until
// that slot is bought and then popping out unlocked, and the boundary with
// its sign, seen only while the panel is closed.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace game {

namespace Worker_AI {
class WorkerManager;
class WorkerUpgradeManager;
}  // namespace Worker_AI

class WorkerShopController : public engine::Component {
 public:
  static constexpr float kShrinkSeconds = 0.3f;
  static constexpr float kGrowSeconds = 0.2f;
  static constexpr float kUnlockedScale = 1.8f;

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  void ToggleBoundary(bool shown);
  void UnlockWorkerInShop(int id);

  engine::Handle<engine::GameObject> unlockedWorker1, unlockedWorker2;
  engine::Handle<engine::GameObject> lockedWorker1, lockedWorker2;
  engine::Handle<engine::GameObject> boundary, workersText;

  // Set by the builder.
  engine::Handle<Worker_AI::WorkerManager> building;
  engine::Handle<Worker_AI::WorkerUpgradeManager> roster;

 private:
  bool listening_ = false;
  bool started_ = false;
};

}  // namespace game

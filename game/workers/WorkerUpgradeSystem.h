// One worker's upgrades, on every worker object (the field workers and the
// shop's display workers): loads and saves its record, steps its level, and
// shows the costume and blade of that level; on a field worker it also sets
// the reach from the level.
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/workers/UpgradeWorkerData.h"
#include "game/workers/UpgradeWorkerItemData.h"

namespace game::Worker_AI {

class WorkerNeuralSystem;

class WorkerUpgradeSystem : public engine::Component {
 public:
  // Reach per upgrade level; other levels leave the reach as it is.
  static constexpr float kRadiusByLevel[] = {3, 4, 6, 7, 8, 9, 10};
  static constexpr int kLevelsPerTier = 3;

  void Start() override;
  // Loads and shows the record once, also for a worker that is not out yet.
  void EnsureLoaded();

  void LoadData();
  void SaveData();
  void UpgradeWorker();
  int GetWorkerCurrentUpgradeLevel() const { return upgradeWorkerData.upgradeLevel; }
  int GetWorkerTierLevel() const { return TierOf(upgradeWorkerData.upgradeLevel); }
  int GetWorkerID() const { return upgradeWorkerData.id; }
  void UpdateWorkers();
  void ActivateCutterAsPerUpgrade(int level);
  void ActivateCostumeAsPerUpgrade(int level);

  static int TierOf(int upgradeLevel) { return upgradeLevel / kLevelsPerTier + 1; }
  // The highest level the looks go up to (at least 0).
  int MaxLevel() const;

  UpgradeWorkerData upgradeWorkerData;  // the scene sets the id
  std::vector<UpgradeWorkerItemData> upgradableItems;
  engine::Handle<WorkerNeuralSystem> workerNeuralSystem;

 private:
  std::string Key() const;
  bool loaded_ = false;
};

}  // namespace game::Worker_AI

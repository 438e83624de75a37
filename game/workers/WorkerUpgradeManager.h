// The worker roster: which slots are bought (and so which field workers are
// out), their upgrades by id, and stopping, starting and resetting all of
// them at once. The bought slots are kept by slot, so buying the second slot
// first keeps the first one locked; "ActiveWorkers" still holds their count.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace game::Worker_AI {

class WorkerUpgradeSystem;

class WorkerUpgradeManager : public engine::Component {
 public:
  static constexpr int kSlots = 2;

  void Start() override;

  int ActiveWorkers() const;
  // The first `count` slots are the bought ones.
  void SetActiveWorkers(int count);
  bool IsSlotActive(int id) const;
  std::vector<WorkerUpgradeSystem*> GetActiveWorkersInField() const;
  void StopWorkersFromHarvesting();
  void StartWorkersToHarvest();
  void ResetWorkersToDefaultPosition();
  int GetWorkerTierByID(int id) const;
  int GetWorkerUpgradeLevelByID(int id) const;
  void UpgradeWorkerLevelByID(int id);
  void UnlockWorkerById(int id);

  // Set by the builder, in slot order.
  std::vector<engine::Handle<WorkerUpgradeSystem>> workers;
  std::vector<engine::Handle<WorkerUpgradeSystem>> shopWorkers;
  std::vector<engine::Vec3> defaultWorkerPositions;

 private:
  int SlotMask() const;
  void WriteSlots(int mask);
  void ShowActiveWorkers();
  const WorkerUpgradeSystem* FieldWorker(int id) const;
};

}  // namespace game::Worker_AI

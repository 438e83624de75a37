/*
 * Holds one worker's level, keeps it in the store under a key made from its id, and applies it to
 * reach, blade and costume. Loading happens once, and each upgrade saves before the new look is
 * applied. Objects with the same id share one record but keep separate copies in memory.
 */
#include "game/workers/WorkerUpgradeSystem.h"

#include <algorithm>
#include <iterator>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/store/KeyValueStore.h"
#include "game/model/SavedKeys.h"
#include "game/workers/WorkerNeuralSystem.h"

namespace game::Worker_AI {

void WorkerUpgradeSystem::Start() { EnsureLoaded(); }

void WorkerUpgradeSystem::EnsureLoaded() {
  // Both this component's Start and the roster's Start come here; whichever is first does the
  // loading.
  if (loaded_) return;
  LoadData();
  UpdateWorkers();
}

std::string WorkerUpgradeSystem::Key() const {
  // The id must be set before the first load, since it selects the record.
  return std::string(keys::kWorkerPrefix) + std::to_string(upgradeWorkerData.id);
}

int WorkerUpgradeSystem::MaxLevel() const {
  // Without looks the levels still go as far as the reach table.
  if (upgradableItems.empty()) return static_cast<int>(std::size(kRadiusByLevel)) - 1;
  return static_cast<int>(upgradableItems.size()) - 1;
}

void WorkerUpgradeSystem::LoadData() {
  loaded_ = true;
  engine::KeyValueStore& store = world().store();
  // With no record yet, the scene's own values are written as the first one.
  if (!store.HasKey(Key())) {
    SaveData();
    return;
  }
  // The scene's level is clamped before it serves as the fallback: with a maximum of 6, a level of
  // 9 becomes 6.
  UpgradeWorkerData defaults{upgradeWorkerData.id,
                             std::clamp(upgradeWorkerData.upgradeLevel, 0, MaxLevel())};
  upgradeWorkerData =
      UpgradeWorkerData::FromJson(store.GetString(Key()), defaults, MaxLevel(), Key());
}

void WorkerUpgradeSystem::SaveData() {
  engine::KeyValueStore& store = world().store();
  store.SetString(Key(), upgradeWorkerData.ToJson());
  store.Save();
}

void WorkerUpgradeSystem::UpgradeWorker() {
  // At the top level nothing changes and nothing is saved.
  if (upgradeWorkerData.upgradeLevel >= MaxLevel()) return;
  ++upgradeWorkerData.upgradeLevel;
  SaveData();
  UpdateWorkers();
}

void WorkerUpgradeSystem::UpdateWorkers() {
  const int level = upgradeWorkerData.upgradeLevel;
  if (WorkerNeuralSystem* neural = workerNeuralSystem.get())
    if (level >= 0 && level < static_cast<int>(std::size(kRadiusByLevel)))
      neural->radius = kRadiusByLevel[level];
  ActivateCutterAsPerUpgrade(level);
  ActivateCostumeAsPerUpgrade(level);
}

void WorkerUpgradeSystem::ActivateCutterAsPerUpgrade(int level) {
  // Hides the blades of the other levels in the same pass. Items without a blade are skipped.
  for (size_t i = 0; i < upgradableItems.size(); ++i)
    if (engine::GameObject* blade = upgradableItems[i].blade.get())
      blade->SetActive(static_cast<int>(i) == level);
}

void WorkerUpgradeSystem::ActivateCostumeAsPerUpgrade(int level) {
  for (size_t i = 0; i < upgradableItems.size(); ++i)
    if (engine::GameObject* costume = upgradableItems[i].costume.get())
      costume->SetActive(static_cast<int>(i) == level);
}

}  // namespace game::Worker_AI

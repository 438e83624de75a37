/*
 * Keeps the bought slots as a bit mask in the store and turns field workers on or off to match.
 * The mask is read from the store on each query instead of being cached, so every change goes
 * through WriteSlots and is followed by ShowActiveWorkers. Calls that stop, start or reset workers
 * reach those active in the scene, while an upgrade reaches each worker with the id, in the field
 * and in the shop.
 */
#include "game/workers/WorkerUpgradeManager.h"

#include <algorithm>
#include <bit>

#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/model/SavedKeys.h"
#include "game/workers/WorkerNeuralSystem.h"
#include "game/workers/WorkerUpgradeSystem.h"

namespace game::Worker_AI {
namespace {

// Slot id 1 is bit 0 and id 2 is bit 1, so two slots give a full mask of 3.
constexpr int kAllSlots = (1 << WorkerUpgradeManager::kSlots) - 1;

// Counts 0, 1 and 2 give masks 0, 1 and 3. A count outside the range is clamped, so 5 also gives
// 3.
int FirstSlots(int count) { return (1 << std::clamp(count, 0, WorkerUpgradeManager::kSlots)) - 1; }

WorkerNeuralSystem* NeuralOf(WorkerUpgradeSystem& w) { return w.workerNeuralSystem.get(); }

}  // namespace

// The records of workers not out yet are read too: the shop shows their levels.
void WorkerUpgradeManager::Start() {
  for (auto* list : {&workers, &shopWorkers})
    for (const auto& h : *list)
      if (WorkerUpgradeSystem* w = h.get()) w->EnsureLoaded();
  ShowActiveWorkers();
}

int WorkerUpgradeManager::SlotMask() const {
  // A stored mask within 0 to 3 wins. If it is absent or out of range, the plain count is used and
  // read as the first slots: a count of 1 means slot 1.
  std::optional<int> slots = StoredInt(world().store(), std::string(keys::kActiveWorkerSlots.name));
  if (slots && *slots >= 0 && *slots <= kAllSlots) return *slots;
  return FirstSlots(Saved<int>(world().store(), keys::kActiveWorkers).Get());
}

void WorkerUpgradeManager::WriteSlots(int mask) {
  engine::KeyValueStore& store = world().store();
  store.SetInt(std::string(keys::kActiveWorkerSlots.name), mask);
  // The count is written with the mask so code that reads the count alone agrees: mask 2, just the
  // second slot, is stored as count 1.
  store.SetInt(std::string(keys::kActiveWorkers.name), std::popcount(static_cast<unsigned>(mask)));
  store.Save();
}

int WorkerUpgradeManager::ActiveWorkers() const {
  return std::popcount(static_cast<unsigned>(SlotMask()));
}

void WorkerUpgradeManager::SetActiveWorkers(int count) {
  WriteSlots(FirstSlots(count));
  ShowActiveWorkers();
}

bool WorkerUpgradeManager::IsSlotActive(int id) const {
  // The range test comes first, so an id of 0 never becomes a negative shift.
  return id >= 1 && id <= kSlots && (SlotMask() & (1 << (id - 1))) != 0;
}

void WorkerUpgradeManager::ShowActiveWorkers() {
  // Display workers in the shop are left alone, as their visibility is handled elsewhere.
  for (const auto& h : workers)
    if (WorkerUpgradeSystem* w = h.get()) w->gameObject().SetActive(IsSlotActive(w->GetWorkerID()));
}

std::vector<WorkerUpgradeSystem*> WorkerUpgradeManager::GetActiveWorkersInField() const {
  std::vector<WorkerUpgradeSystem*> out;
  for (const auto& h : workers)
    if (WorkerUpgradeSystem* w = h.get(); w && w->gameObject().activeInHierarchy())
      out.push_back(w);
  return out;
}

void WorkerUpgradeManager::StopWorkersFromHarvesting() {
  // Workers that are not out keep their stop flag as it was.
  for (WorkerUpgradeSystem* w : GetActiveWorkersInField())
    if (WorkerNeuralSystem* n = NeuralOf(*w)) n->StopWorkersFromHarvesting();
}

void WorkerUpgradeManager::StartWorkersToHarvest() {
  for (WorkerUpgradeSystem* w : GetActiveWorkersInField())
    if (WorkerNeuralSystem* n = NeuralOf(*w)) n->ContinueHarvesting();
}

// The agent is off while the worker is moved, so it takes the new place as
// its own when it comes back on.
void WorkerUpgradeManager::ResetWorkersToDefaultPosition() {
  // Positions pair with workers by index, and the shorter list ends the loop.
  for (size_t i = 0; i < defaultWorkerPositions.size() && i < workers.size(); ++i) {
    WorkerUpgradeSystem* w = workers[i].get();
    if (!w || !w->gameObject().activeInHierarchy()) continue;
    auto* agent = w->gameObject().GetComponent<engine::NavMeshAgent>();
    if (agent) agent->SetEnabled(false);
    w->transform().SetPosition(defaultWorkerPositions[i]);
    // A reset also lifts an earlier stop.
    if (WorkerNeuralSystem* n = NeuralOf(*w)) n->ContinueHarvesting();
    if (agent) agent->SetEnabled(true);
  }
}

const WorkerUpgradeSystem* WorkerUpgradeManager::FieldWorker(int id) const {
  for (const auto& h : workers)
    if (const WorkerUpgradeSystem* w = h.get(); w && w->GetWorkerID() == id) return w;
  return nullptr;
}

int WorkerUpgradeManager::GetWorkerTierByID(int id) const {
  const WorkerUpgradeSystem* w = FieldWorker(id);
  // -1 stands for no such worker. Levels count from 0 and tiers from 1, so neither clashes with
  // it.
  return w ? w->GetWorkerTierLevel() : -1;
}

int WorkerUpgradeManager::GetWorkerUpgradeLevelByID(int id) const {
  const WorkerUpgradeSystem* w = FieldWorker(id);
  return w ? w->GetWorkerCurrentUpgradeLevel() : -1;
}

void WorkerUpgradeManager::UpgradeWorkerLevelByID(int id) {
  // Every copy holds its own level and writes the same record, so copies must start level with
  // each other. From level 2, the field worker saves 3 and then the shop worker saves 3 as well.
  for (auto* list : {&workers, &shopWorkers})
    for (const auto& h : *list)
      if (WorkerUpgradeSystem* w = h.get(); w && w->GetWorkerID() == id) w->UpgradeWorker();
}

// A slot bought twice (a second press in flight) counts once.
void WorkerUpgradeManager::UnlockWorkerById(int id) {
  if (id < 1 || id > kSlots) return;
  // Adding a bit keeps the other slot: with slot 2 already bought, buying slot 1 turns mask 2 into
  // 3.
  WriteSlots(SlotMask() | (1 << (id - 1)));
  ShowActiveWorkers();
}

}  // namespace game::Worker_AI

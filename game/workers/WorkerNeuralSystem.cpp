/*
 * Steers a worker by choosing where its MotionSystem goes, from copies of the crop particles. Each
 * update passes through the stop flag, then the distance to the harvester, then the cooldown, and
 * a re-target happens when all three allow it. A system's position in _cropParticlesSystems is
 * also its key in the particle map and its index in activeParticle, so the three are rebuilt
 * together. Setup has to find a crop system before re-targeting does anything.
 */
#include "game/workers/WorkerNeuralSystem.h"

#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/model/SavedKeys.h"
#include "game/harvester/CropsIdentifier.h"
#include "game/workers/MotionSystem.h"
#include "game/workers/WorkerUpgradeManager.h"

namespace game::Worker_AI {

void WorkerNeuralSystem::Start() {
  // A missing collaborator is not fatal: Decide returns early while either handle is empty.
  if (!harvester || !_motionSystem) {
    engine::Log::Warn("WorkerNeuralSystem on '", gameObject().name(), "': no ",
                      harvester ? "motion system" : "harvester", "; it stays put");
    warned_ = true;
  }
  SetupParticlesCollectionInLevelStart();
}

// isInitialized reads false from here until a setup runs again.
void WorkerNeuralSystem::OnDisable() { _isInitialized = false; }

void WorkerNeuralSystem::Init() { SetupParticlesCollectionInLevelStart(); }

void WorkerNeuralSystem::SetupParticlesCollectionInLevelStart() {
  // Both lists start empty, so running this at Start and again through Init leaves no duplicates.
  _cropIdentifiers.clear();
  _cropParticlesSystems.clear();
  for (CropsIdentifier* id : world().FindObjectsOfType<CropsIdentifier>()) {
    _cropIdentifiers.push_back(id->handleAs<CropsIdentifier>());
    if (auto* system = id->gameObject().GetComponent<engine::ParticleSystem>())
      _cropParticlesSystems.push_back(system->handleAs<engine::ParticleSystem>());
  }
  _respectiveParticlesForParticleSystem.clear();
  // Sized before the loop because Snapshot writes its count by index.
  activeParticle.assign(_cropParticlesSystems.size(), 0);
  for (size_t i = 0; i < _cropParticlesSystems.size(); ++i) Snapshot(static_cast<int>(i));
  _isInitialized = true;
}

void WorkerNeuralSystem::AddOrUpdateDict(std::map<int, std::vector<engine::Particle>>& map, int key,
                                         std::vector<engine::Particle> particles) {
  map[key] = std::move(particles);
}

// A copy of the system's live pieces, as the decision reads them until the
// next re-target.
void WorkerNeuralSystem::Snapshot(int index) {
  // The handle is dereferenced unchecked, so callers pass an index whose system is alive: setup
  // has just found them and RefreshSnapshots first erases the dead ones.
  const engine::ParticleSystem& system = *_cropParticlesSystems[static_cast<size_t>(index)];
  std::vector<engine::Particle> buffer;
  buffer.reserve(static_cast<size_t>(system.maxParticles()));
  system.GetParticles(buffer);
  // The count is taken before the buffer is moved into the map, which leaves it without its
  // contents.
  activeParticle[static_cast<size_t>(index)] = static_cast<int>(buffer.size());
  AddOrUpdateDict(_respectiveParticlesForParticleSystem, index, std::move(buffer));
  // Map nodes don't move on insertion, so the pointer holds until the map is cleared. After a full
  // pass it points at the last system's list.
  _totalParticlesInFieldActive = &_respectiveParticlesForParticleSystem[index];
}

void WorkerNeuralSystem::Update() {
  // The cooldown stands still too while the worker is stopped, and goes on from where it was.
  if (_shouldStopWhereTheyAre) return;
  Decide();
}

void WorkerNeuralSystem::Decide() {
  const engine::GameObject* h = harvester.get();
  MotionSystem* motion = _motionSystem.get();
  if (!h || !motion) return;
  distanceOfWorkerWithHarvester = glm::length(transform().position() - h->transform().position());
  // With radius 3 the limit is 4: a worker 4.5 away turns back, one 3.5 away goes on harvesting.
  // The radius follows the upgrade level, so the limit grows with it.
  if (distanceOfWorkerWithHarvester > radius + kStrayMargin) {
    ReturnToFollowPoint(*motion);
    return;
  }
  // Time spent straying isn't counted, since that branch returns before this line. With a cooldown
  // of 1.5, a re-target comes in the first frame that brings the sum to 1.5 or more.
  timeWorkerTakes += world().time().frameTime();
  if (timeWorkerTakes < coolDownTime) return;
  timeWorkerTakes = 0.0f;
  Retarget(*motion);
}

void WorkerNeuralSystem::ReturnToFollowPoint(MotionSystem& motion) {
  if (const engine::GameObject* follow = workerBasicTarget.get())
    motion.SetTarget(follow->transform().position());
  // Undoes the custom stopping distance that Aim set for a crop. This and the speed are applied
  // even when there is no follow point to aim at.
  motion.SetDefaultStoppingDistanceValue();
  motion.SetAgentSpeed(kReturnSpeed);
}

void WorkerNeuralSystem::Retarget(MotionSystem& motion) {
  // Replaces the return speed, which would otherwise stay after the worker came back in range.
  motion.SetSpeedAsPerHarvesterSync();
  // Null means no crop system was left at the last refresh. Re-targeting then stops here until a
  // new setup finds some.
  if (!_totalParticlesInFieldActive) return;
  RefreshSnapshots();
  // A count of 0 takes the split path as well, where the side flags decide what is scanned.
  if (ActiveWorkers() == 1)
    SingleWorkerScan(motion);
  else
    SplitScan(motion);
}

// Systems destroyed since (a field replaced) are dropped; their indices go.
void WorkerNeuralSystem::RefreshSnapshots() {
  // Erasing shifts the later systems down, so the old keys would name the wrong system. With three
  // systems and the first one gone, old key 1 becomes 0, hence the full rebuild below.
  std::erase_if(_cropParticlesSystems, [](const auto& h) { return !h; });
  _respectiveParticlesForParticleSystem.clear();
  // Cleared along with the map, whose list it pointed into. It stays null if no system is left to
  // snapshot.
  _totalParticlesInFieldActive = nullptr;
  activeParticle.assign(_cropParticlesSystems.size(), 0);
  for (size_t i = 0; i < _cropParticlesSystems.size(); ++i) Snapshot(static_cast<int>(i));
}

int WorkerNeuralSystem::ActiveWorkers() const {
  if (const WorkerUpgradeManager* r = roster.get()) return r->ActiveWorkers();
  return Saved<int>(world().store(), keys::kActiveWorkers).Get();
}

// Particle positions are local to their system, so they go to world space first. Squared lengths
// are compared to avoid a root: with radius 3, a piece at squared distance 8 is in reach and one
// at exactly 9 is not.
bool WorkerNeuralSystem::Reaches(const engine::ParticleSystem& system, const engine::Particle& p,
                                 const engine::Vec3& harvesterAt) const {
  engine::Vec3 at = system.transform().TransformPoint(p.position);
  engine::Vec3 d = at - harvesterAt;
  return glm::dot(d, d) < radius * radius;
}

void WorkerNeuralSystem::Aim(MotionSystem& motion, const engine::ParticleSystem& system,
                             const engine::Particle& p) {
  motion.SetTarget(system.transform().TransformPoint(p.position));
  motion.SetCustomNavMeshStoppingDistance(MotionSystem::kTargetStoppingDistance);
}

// The first piece within reach of each system; a later system's replaces an
// earlier one's.
void WorkerNeuralSystem::SingleWorkerScan(MotionSystem& motion) {
  // Decide has already checked the harvester in this same update, so it is used here without a
  // test.
  const engine::Vec3 at = harvester->transform().position();
  const int systems = static_cast<int>(_respectiveParticlesForParticleSystem.size());
  for (int k = 0; k < systems; ++k) {
    auto it = _respectiveParticlesForParticleSystem.find(k);
    if (it == _respectiveParticlesForParticleSystem.end() ||
        k >= static_cast<int>(activeParticle.size()))
      continue;
    const engine::ParticleSystem& system = *_cropParticlesSystems[static_cast<size_t>(k)];
    for (int i = 0; i < activeParticle[static_cast<size_t>(k)]; ++i)
      if (Reaches(system, it->second[static_cast<size_t>(i)], at)) {
        Aim(motion, system, it->second[static_cast<size_t>(i)]);
        // Leaves this system's list alone. The outer loop goes on, which is how a later system can
        // replace the target.
        break;
      }
  }
}

// The right half upwards, then the left half downwards; a worker with both
// flags runs both, a left hit replacing a right one.
void WorkerNeuralSystem::SplitScan(MotionSystem& motion) {
  if (isRightWorker) ScanHalf(motion, false);
  if (isLeftWorker) ScanHalf(motion, true);
}

void WorkerNeuralSystem::ScanHalf(MotionSystem& motion, bool left) {
  const engine::Vec3 at = harvester->transform().position();
  for (const auto& [k, particles] : _respectiveParticlesForParticleSystem) {
    if (k >= static_cast<int>(activeParticle.size())) continue;
    const engine::ParticleSystem& system = *_cropParticlesSystems[static_cast<size_t>(k)];
    const int n = activeParticle[static_cast<size_t>(k)];
    // With n = 5 the right half visits 0, 1 and the left half 4, 3, 2, so the middle piece of an
    // odd list belongs to the left. With n = 1 just the left half sees the piece, and with n = 0
    // both start at their end and visit nothing.
    const int first = left ? n - 1 : 0, end = left ? n / 2 - 1 : n / 2, step = left ? -1 : 1;
    for (int i = first; i != end; i += step)
      if (Reaches(system, particles[static_cast<size_t>(i)], at)) {
        Aim(motion, system, particles[static_cast<size_t>(i)]);
        break;
      }
  }
}

}  // namespace game::Worker_AI

// A worker's decisions: whether it is stopped, has strayed from the harvester
// (then it heads for its follow point), or harvests: every coolDownTime it
// snapshots the crop field and aims at a crop within reach of the harvester.
// With one worker out it scans every crop list from the start; with two, the
// right worker takes the first half of each list and the left one the second
// half from its end, so they never aim at the same piece.
#pragma once

#include <map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/particles/Particle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace game {
class CropsIdentifier;
}

namespace game::Worker_AI {

class MotionSystem;
class WorkerUpgradeManager;

class WorkerNeuralSystem : public engine::Component {
 public:
  // Beyond radius + this from the harvester the worker has strayed.
  static constexpr float kStrayMargin = 1.0f;
  static constexpr float kReturnSpeed = 9.0f;

  void Start() override;
  void OnDisable() override;
  void Update() override;

  // At every level start (the builder subscribes it).
  void Init();
  void SetupParticlesCollectionInLevelStart();
  static void AddOrUpdateDict(std::map<int, std::vector<engine::Particle>>& map, int key,
                              std::vector<engine::Particle> particles);

  bool CheckIfShouldStayIdle() const { return _shouldStopWhereTheyAre; }
  void StopWorkersFromHarvesting() { _shouldStopWhereTheyAre = true; }
  void ContinueHarvesting() { _shouldStopWhereTheyAre = false; }
  bool isInitialized() const { return _isInitialized; }
  const std::vector<int>& activeParticles() const { return activeParticle; }

  // Collaborators and scene values, set by the builder.
  engine::Handle<engine::GameObject> harvester;
  engine::Handle<engine::GameObject> workerBasicTarget;
  engine::Handle<MotionSystem> _motionSystem;
  // The roster's ActiveWorkers; without one the saved count is read.
  engine::Handle<WorkerUpgradeManager> roster;
  float radius = 3.0f;
  bool isLeftWorker = false;
  bool isRightWorker = false;
  float coolDownTime = 1.5f;

  float distanceOfWorkerWithHarvester = 0.0f;
  float timeWorkerTakes = 0.0f;

 private:
  void Decide();
  void ReturnToFollowPoint(MotionSystem& motion);
  void Retarget(MotionSystem& motion);
  void Snapshot(int index);
  void RefreshSnapshots();
  int ActiveWorkers() const;
  void SingleWorkerScan(MotionSystem& motion);
  void SplitScan(MotionSystem& motion);
  void ScanHalf(MotionSystem& motion, bool left);
  bool Reaches(const engine::ParticleSystem& system, const engine::Particle& p,
               const engine::Vec3& harvesterAt) const;
  void Aim(MotionSystem& motion, const engine::ParticleSystem& system, const engine::Particle& p);

  std::vector<engine::Handle<CropsIdentifier>> _cropIdentifiers;
  std::vector<engine::Handle<engine::ParticleSystem>> _cropParticlesSystems;
  std::map<int, std::vector<engine::Particle>> _respectiveParticlesForParticleSystem;
  const std::vector<engine::Particle>* _totalParticlesInFieldActive = nullptr;
  std::vector<int> activeParticle;
  bool _shouldStopWhereTheyAre = false;
  bool _isInitialized = false;
  bool warned_ = false;
};

}  // namespace game::Worker_AI

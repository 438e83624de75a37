// A small headless scene for the workers' decisions: flat walkable ground, a
// harvester with its steering, crop patches of pieces at given places, and
// workers with their agent, animator, motion and decisions.
#pragma once

#include <memory>
#include <vector>

#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Animator.h"
#include "engine/scene/World.h"
#include "engine/store/MemoryStore.h"
#include "game/harvester/CropsIdentifier.h"
#include "game/harvester/JoystickMovement.h"
#include "game/workers/MotionSystem.h"
#include "game/workers/WorkerNeuralSystem.h"

namespace worker_test {

using engine::Vec3;
using game::Worker_AI::MotionSystem;
using game::Worker_AI::WorkerNeuralSystem;

constexpr float kFrame = 0.02f;

struct WorkerScene {
  engine::World world;
  engine::GameObject* harvester = nullptr;
  game::JoystickMovement* steering = nullptr;
  engine::GameObject* follow = nullptr;

  // One worker out unless a test says otherwise.
  WorkerScene() {
    world.store().SetInt("ActiveWorkers", 1);
    engine::GameObject* ground = world.CreateObject("Ground");
    auto* box = ground->AddComponent<engine::BoxCollider>();
    box->SetCenter({0, -0.5f, 0});
    box->SetSize({80, 1, 80});
    ground->AddComponent<engine::NavMeshSurface>()->Build();
    harvester = world.CreateObject("Harvester");
    steering = harvester->AddComponent<game::JoystickMovement>();
    follow = world.CreateObject("FollowPoint", &harvester->transform());
    follow->transform().SetLocalPosition({2, 0, -2});
  }

  // A patch with pieces at these places, relative to the patch at `at`.
  engine::ParticleSystem* Patch(Vec3 at, const std::vector<Vec3>& pieces) {
    engine::GameObject* go = world.CreateObject("Patch");
    go->transform().SetPosition(at);
    go->AddComponent<game::CropsIdentifier>(game::GameEnums::CropType::Wheat);
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->SetMaxParticles(static_cast<int>(pieces.size()) + 4);
    for (const Vec3& p : pieces) ps->Emit(p);
    return ps;
  }

  // Unless it walks, the worker's agent stands still whatever it is told, so
  // only its decisions show.
  WorkerNeuralSystem* Worker(Vec3 at, bool right, bool left, bool walk = false) {
    engine::GameObject* go = world.CreateObject(right ? "RightWorker" : "LeftWorker");
    go->transform().SetPosition(at);
    go->AddComponent<engine::NavMeshAgent>()->SetStopped(!walk);
    go->AddComponent<engine::Animator>()->SetController(
        std::make_shared<engine::AnimatorController>(
            engine::AnimatorController::FromFlags({"idle", "walk", "run"})));
    auto* motion = go->AddComponent<MotionSystem>();
    auto* neural = go->AddComponent<WorkerNeuralSystem>();
    motion->harvester = harvester->handle();
    motion->joystickMovement = steering->handleAs<game::JoystickMovement>();
    motion->_neuralSystem = neural->handleAs<WorkerNeuralSystem>();
    neural->harvester = harvester->handle();
    neural->workerBasicTarget = follow->handle();
    neural->_motionSystem = motion->handleAs<MotionSystem>();
    neural->isRightWorker = right;
    neural->isLeftWorker = left;
    return neural;
  }

  void Run(float seconds) {
    for (int i = static_cast<int>(seconds / kFrame + 0.5f); i > 0; --i) world.Step(kFrame);
  }
};

inline MotionSystem& Motion(WorkerNeuralSystem& n) { return *n._motionSystem; }
inline engine::NavMeshAgent& Agent(WorkerNeuralSystem& n) {
  return *n.gameObject().GetComponent<engine::NavMeshAgent>();
}

}  // namespace worker_test

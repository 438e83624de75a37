// Cost of one frame of two workers harvesting the biggest shipped field
// (Level_22, 4290 crop pieces): each re-targets every 1.5 s, copying every
// live piece of every crop patch and scanning its half for a crop within reach
// of the harvester, and walks there on the level's walkable area. The
// re-target frames carry the copy, one frame in 75 for each worker.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/app/EngineComponents.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/Animator.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/World.h"
#include "game/world/GameComponents.h"
#include "game/core/LevelWalkableArea.h"
#include "game/harvester/JoystickMovement.h"
#include "game/workers/MotionSystem.h"
#include "game/workers/WorkerNeuralSystem.h"

namespace {

using engine::Vec3;
using game::Worker_AI::MotionSystem;
using game::Worker_AI::WorkerNeuralSystem;

constexpr float kFrame = 0.02f;

WorkerNeuralSystem* AddWorker(engine::World& world, engine::GameObject& harvester,
                              engine::GameObject& follow, bool right) {
  engine::GameObject* go = world.CreateObject("Worker");
  go->transform().SetPosition(harvester.transform().position() + Vec3(right ? 2 : -2, 0, -1));
  go->AddComponent<engine::NavMeshAgent>();
  go->AddComponent<engine::Animator>()->SetController(std::make_shared<engine::AnimatorController>(
      engine::AnimatorController::FromFlags({"idle", "walk", "run"})));
  auto* motion = go->AddComponent<MotionSystem>();
  auto* neural = go->AddComponent<WorkerNeuralSystem>();
  motion->harvester = harvester.handle();
  motion->joystickMovement =
      harvester.GetComponent<game::JoystickMovement>()->handleAs<game::JoystickMovement>();
  motion->_neuralSystem = neural->handleAs<WorkerNeuralSystem>();
  neural->harvester = harvester.handle();
  neural->workerBasicTarget = follow.handle();
  neural->_motionSystem = motion->handleAs<MotionSystem>();
  neural->isRightWorker = right;
  neural->isLeftWorker = !right;
  neural->radius = 6.0f;
  return neural;
}

void BM_TwoWorkersOnTheBiggestField(benchmark::State& state) {
  engine::RegisterEngineComponents();
  game::RegisterGameComponents();
  engine::World world;
  world.store().SetInt("ActiveWorkers", 2);
  engine::GameObject* level = engine::ObjectTemplate::Instantiate(world, "GameLevel/Level_22");
  game::AddLevelWalkableArea(*level);
  engine::GameObject* harvester = world.CreateObject("Harvester");
  auto* steering = harvester->AddComponent<game::JoystickMovement>();
  steering->defaultMovingSpeed = 2.5f;
  engine::GameObject* follow = world.CreateObject("Follow", &harvester->transform());
  follow->transform().SetLocalPosition({2, 0, -2});
  if (state.range(0) > 0) AddWorker(world, *harvester, *follow, true);
  if (state.range(0) > 1) AddWorker(world, *harvester, *follow, false);
  // The harvester drives up and down the field's middle lanes.
  float z = 5.0f, dz = 2.5f * kFrame, x = -10.0f;
  harvester->transform().SetPosition({x, 0, z});
  world.Step(kFrame);
  for (auto _ : state) {
    z += dz;
    if (z > 85.0f || z < 5.0f) {
      dz = -dz;
      x = x > 10.0f ? -10.0f : x + 5.0f;
    }
    harvester->transform().SetPosition({x, 0, z});
    world.Step(kFrame);
  }
}
// Without workers, the frame of the field and the harvester alone, to take off.
BENCHMARK(BM_TwoWorkersOnTheBiggestField)->ArgName("workers")->Arg(0)->Arg(2);

}  // namespace

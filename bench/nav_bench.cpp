// Cost of one path query on the walkable area of the biggest field (44 x 98
// beside the platform, joined to it by the gate link), as a worker asks at a
// re-target: a short hop within reach of the harvester, and the long way from
// the platform to the far end of the field. Also the cost of one physics step
// with two agents walking whose destination is re-issued every 0.1 s.
#include <benchmark/benchmark.h>

#include "engine/core/Random.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshLink.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/World.h"

namespace {

using engine::Vec3;

constexpr float kStep = 0.02f;
constexpr float kFieldWidth = 44.0f, kFieldDepth = 98.0f;

engine::GameObject* Slab(engine::World& w, const char* name, Vec3 center, Vec3 size) {
  engine::GameObject* go = w.CreateObject(name);
  go->transform().SetPosition(center);
  go->AddComponent<engine::BoxCollider>()->SetSize(size);
  return go;
}

// The platform's deck and the strip before the field, the field slab with a
// few solid blocks standing on it, and the link across the seam at z = -3.
struct FieldScene {
  engine::World world;
  FieldScene() {
    engine::GameObject* deck = Slab(world, "PlatformDeck", {0, -0.5f, -20}, {24, 1, 16});
    engine::GameObject* strip = Slab(world, "Ground", {0, -0.5f, -7.5f}, {14, 1, 9});
    auto* platform = world.CreateObject("PlatformWalkable")->AddComponent<engine::NavMeshSurface>();
    platform->AddGroundObject(*deck);
    platform->AddGroundObject(*strip);
    platform->Build();

    engine::GameObject* level = world.CreateObject("Level");
    engine::GameObject* ground = world.CreateObject("LevelGround", &level->transform());
    ground->transform().SetLocalPosition({0, 0, kFieldDepth * 0.5f - 3.0f});
    auto* box = ground->AddComponent<engine::BoxCollider>();
    box->SetCenter({0, -0.5f, 0});
    box->SetSize({kFieldWidth, 1, kFieldDepth});
    for (int i = 0; i < 6; ++i) {
      engine::GameObject* block = world.CreateObject("Block", &level->transform());
      block->transform().SetLocalPosition({(i % 2 ? 8.0f : -8.0f), 1.0f, 10.0f + 14.0f * i});
      block->AddComponent<engine::BoxCollider>()->SetSize({12, 2, 2});
    }
    auto* field = level->AddComponent<engine::NavMeshSurface>();
    field->AddGroundObject(*ground);
    field->ownObstaclesOnly = true;
    field->Build();

    auto* link = world.CreateObject("FieldGate")->AddComponent<engine::NavMeshLink>();
    link->SetStartPoint({0, 0, -3.6f});
    link->SetEndPoint({0, 0, -2.4f});
    link->SetWidth(12.0f);
    world.Step(kStep);
  }
};

void BM_NavPathQuery(benchmark::State& state) {
  FieldScene scene;
  engine::NavMesh& mesh = engine::NavMesh::Of(scene.world);
  engine::Random random(7);
  const bool longWay = state.range(0) != 0;
  engine::NavMeshPath path;
  int64_t corners = 0, expanded = 0;
  for (auto _ : state) {
    Vec3 to(random.Range(-20.0f, 20.0f), 0, random.Range(60.0f, 92.0f));
    Vec3 from = longWay ? Vec3(random.Range(-10.0f, 10.0f), 0, random.Range(-26.0f, -14.0f))
                        : to + Vec3(random.Range(-8.0f, 8.0f), 0, random.Range(-8.0f, 8.0f));
    mesh.CalculatePath(from, to, path);
    corners += static_cast<int64_t>(path.waypoints.size());
    expanded += mesh.pathfinder().expanded();
    benchmark::DoNotOptimize(path.waypoints.data());
  }
  state.counters["corners"] =
      benchmark::Counter(static_cast<double>(corners) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_NavPathQuery)->ArgName("platform_to_far_end")->Arg(0)->Arg(1);

// Two agents walking the field: each gets a new destination every 1.5 s and
// has it re-issued every 0.1 s in between, as the workers' motion does.
void BM_NavStepTwoAgents(benchmark::State& state) {
  FieldScene scene;
  engine::Random random(11);
  engine::NavMeshAgent* agents[2];
  for (int i = 0; i < 2; ++i) {
    engine::GameObject* go = scene.world.CreateObject("Worker");
    go->transform().SetPosition({i ? 4.0f : -4.0f, 0, 20});
    agents[i] = go->AddComponent<engine::NavMeshAgent>();
  }
  Vec3 targets[2] = {};
  int64_t step = 0;
  for (auto _ : state) {
    if (step % 75 == 0)
      for (Vec3& t : targets) t = Vec3(random.Range(-18.0f, 18.0f), 0, random.Range(5.0f, 90.0f));
    if (step % 5 == 0)
      for (int i = 0; i < 2; ++i) agents[i]->SetDestination(targets[i]);
    scene.world.Step(kStep);
    ++step;
  }
  state.counters["plans_per_step"] = benchmark::Counter(
      static_cast<double>(agents[0]->plans() + agents[1]->plans()) / static_cast<double>(step));
}
BENCHMARK(BM_NavStepTwoAgents);

}  // namespace

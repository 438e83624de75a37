// Cost of one physics step while the harvester's cutter mows a crop field:
// it must stay about the same whether the field holds ten thousand pieces
// or a million, since the cutter only looks at the grid cells around it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/World.h"

namespace {

constexpr float kSpacing = 0.5f;
constexpr float kStep = 0.02f;
constexpr float kAdvance = 0.25f;  // 12.5 units a second
const engine::Vec3 kCutterSize(3.0f, 1.0f, 1.5f);

// Reads the step's events as the game's cutter does.
class CutCounter : public engine::Component {
 public:
  std::vector<engine::ParticleCollisionEvent> events;
  int64_t total = 0;
  void OnParticleCollision(engine::GameObject& other) override {
    events.clear();
    other.GetComponent<engine::ParticleSystem>()->GetCollisionEvents(gameObject(), events);
    total += static_cast<int64_t>(events.size());
  }
};

void Sow(engine::ParticleSystem& patch, int side) {
  patch.Clear();
  for (int x = 0; x < side; ++x)
    for (int z = 0; z < side; ++z) patch.Emit(engine::Vec3(x * kSpacing, 0.0f, z * kSpacing));
}

void BM_CutterSweep(benchmark::State& state) {
  const int side = static_cast<int>(std::lround(std::sqrt(static_cast<double>(state.range(0)))));
  const float length = side * kSpacing;
  engine::World world;
  auto* patch = world.CreateObject("field")->AddComponent<engine::ParticleSystem>();
  patch->SetMaxParticles(side * side);
  patch->renderer().size = 0.2f;
  patch->collision().enabled = true;
  Sow(*patch, side);

  engine::GameObject* cutter = world.CreateObject("cutter");
  cutter->AddComponent<engine::BoxCollider>()->SetSize(kCutterSize);
  auto* counter = cutter->AddComponent<CutCounter>();
  float lane = kCutterSize.x * 0.5f, z = -kCutterSize.z;
  cutter->transform().SetPosition(engine::Vec3(lane, 0.5f, z));
  world.Step(kStep);

  int64_t steps = 0;
  for (auto _ : state) {
    z += kAdvance;
    if (z > length + kCutterSize.z) {  // end of the lane: the next one, or a fresh field
      z = -kCutterSize.z;
      lane += kCutterSize.x;
      if (lane > length) {
        state.PauseTiming();
        Sow(*patch, side);
        lane = kCutterSize.x * 0.5f;
        state.ResumeTiming();
      }
    }
    cutter->transform().SetPosition(engine::Vec3(lane, 0.5f, z));
    world.Step(kStep);  // exactly one physics step
    ++steps;
  }
  state.counters["pieces"] = static_cast<double>(side) * side;
  state.counters["cut_per_step"] =
      steps ? static_cast<double>(counter->total) / static_cast<double>(steps) : 0.0;
}
BENCHMARK(BM_CutterSweep)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

}  // namespace

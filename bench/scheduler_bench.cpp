// Cost per frame of the engine's schedulers with many live tweens and tasks.
#include <benchmark/benchmark.h>

#include "engine/scene/World.h"
#include "engine/time/Task.h"

namespace {

class Waiter : public engine::Component {
 public:
  void Start() override {
    StartTask([](Waiter* self) -> engine::Task {
      for (;;) co_await engine::WaitForSeconds(1e9);
    }(this));
  }
};

void BM_WaitingTasksFrame(benchmark::State& state) {
  engine::World world;
  int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) world.CreateObject("waiter")->AddComponent<Waiter>();
  world.Step(0.016f);
  for (auto _ : state) world.Step(1.0f / 60.0f);
  state.SetLabel("tasks per frame");
}
BENCHMARK(BM_WaitingTasksFrame)->Arg(10000);

}  // namespace

// Cost per frame of the timed-task scheduler with many waiting tasks.
#include <benchmark/benchmark.h>

#include "engine/scene/World.h"
#include "engine/time/Task.h"
#include "engine/time/TweenManager.h"

namespace {

class Host : public engine::Component {};

engine::Task WaitLong() {
  for (;;) co_await engine::WaitForSeconds(1e9);
}

engine::Task WaitEveryFrame() {
  for (;;) co_await engine::NextFrame();
}

// Tasks waiting on time cost nothing until their time comes; the frame pays
// only for the world itself.
void BM_WaitingTasksFrame(benchmark::State& state) {
  engine::World world;
  auto* host = world.CreateObject("host")->AddComponent<Host>();
  for (int64_t i = 0; i < state.range(0); ++i) host->StartTask(WaitLong());
  world.Step(0.016f);
  for (auto _ : state) world.Step(1.0f / 60.0f);
}
BENCHMARK(BM_WaitingTasksFrame)->Arg(10000);

// Every task resumes every frame: the scheduler's full per-task cost.
void BM_ResumingTasksFrame(benchmark::State& state) {
  engine::World world;
  auto* host = world.CreateObject("host")->AddComponent<Host>();
  for (int64_t i = 0; i < state.range(0); ++i) host->StartTask(WaitEveryFrame());
  world.Step(0.016f);
  for (auto _ : state) world.Step(1.0f / 60.0f);
}
BENCHMARK(BM_ResumingTasksFrame)->Arg(10000);

// What a busy scene asks of both schedulers at once: 10,000 live tweens on
// their own objects and 10,000 tasks waiting on time.
void BM_SchedulersFrame(benchmark::State& state) {
  engine::World world;
  auto& tweens = world.system<engine::TweenManager>();
  auto* host = world.CreateObject("host")->AddComponent<Host>();
  for (int64_t i = 0; i < state.range(0); ++i) {
    engine::GameObject* go = world.CreateObject("coin");
    tweens.MoveLocal(go, {0, 1, 0}, 0.8f)
        .ease(engine::Ease::InOutSine)
        .loops(-1, engine::LoopType::PingPong);
    host->StartTask(WaitLong());
  }
  world.Step(0.016f);
  for (auto _ : state) world.Step(1.0f / 60.0f);
}
BENCHMARK(BM_SchedulersFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

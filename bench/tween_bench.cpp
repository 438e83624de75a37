// Cost of one World frame with many live tweens (endless loops so none ends).
#include <benchmark/benchmark.h>

#include "engine/scene/World.h"
#include "engine/time/TweenManager.h"

namespace {

void BM_TweensFrame(benchmark::State& state) {
  engine::World world;
  auto& tweens = world.system<engine::TweenManager>();
  int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    engine::GameObject* go = world.CreateObject("bobbing crop");
    // A mix of the kinds the game uses most: bobbing, spinning and pulsing.
    switch (i % 3) {
      case 0:
        tweens.MoveLocal(go, {0, 1, 0}, 0.8f)
            .ease(engine::Ease::InOutSine)
            .loops(-1, engine::LoopType::PingPong);
        break;
      case 1:
        tweens.RotateAround(go, {0, 1, 0}, 360, 2.0f).loops(-1);
        break;
      default:
        tweens.Scale(go, 1.2f, 0.5f)
            .ease(engine::Ease::OutBack)
            .loops(-1, engine::LoopType::PingPong);
        break;
    }
  }
  world.Step(1.0f / 60.0f);
  for (auto _ : state) world.Step(1.0f / 60.0f);
  if (tweens.runningCount() != static_cast<size_t>(count)) state.SkipWithError("tweens ended");
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TweensFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

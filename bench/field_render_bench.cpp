// CPU cost of one drawn frame on the biggest shipped field while the bot cuts
// it: gathering the scene into a RenderFrame (culling meshes and crop
// patches to the view, the pieces and their cut state, and with shadows on
// fitting the sun's view and finding its casters). Only the gathering is
// timed; the game's own step between frames is not. No GL: the backend only
// receives the frame. The argument is shadows off (0) or on (1).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/core/JsonField.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "engine/store/MemoryStore.h"
#include "game/bot/Autoplay.h"
#include "game/bot/HarvestBot.h"
#include "game/core/GameManager.h"
#include "game/core/LevelController.h"
#include "game/model/SavedKeys.h"
#include "game/services/AbTestingManager.h"
#include "game/world/GameScenes.h"
#include "game/world/RunningManagers.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class NullBackend : public engine::RenderBackend {
 public:
  void DrawFrame(const engine::RenderFrame& frame) override {
    benchmark::DoNotOptimize(frame.draws.data());
  }
  bool ReadPixels(engine::PixelImage&) override { return false; }
};

int PiecesOf(const std::string& levelName) {
  engine::JsonField level =
      engine::Resources::Load(game::ProgressionLevels::LevelResource(levelName));
  return level["components"][0].Int("totalMeshInField", 0);
}

// The Level count that brings up the active list's field with the most pieces.
int BiggestLevel(int* pieces) {
  game::AbTestingManager::ResetRunState();
  engine::World probe;
  probe.SetStore(std::make_unique<engine::MemoryStore>());
  game::RegisterGameScenes(probe);
  probe.scenes().LoadScene(game::kGameScene);
  probe.Step(kFrame);
  const game::ProgressionLevels* list =
      game::LevelController::ActiveListOf(game::FindRunningManagers().game->GetLevelController());
  int best = 0;
  *pieces = 0;
  for (size_t i = 0; list && i < list->levels.size(); ++i)
    if (int n = PiecesOf(list->levels[i]); n > *pieces) {
      *pieces = n;
      best = static_cast<int>(i);
    }
  game::AbTestingManager::ResetRunState();
  return best;
}

struct FieldGame {
  explicit FieldGame(int level) {
    game::AbTestingManager::ResetRunState();
    world.SetStore(std::make_unique<engine::MemoryStore>());
    game::Saved<int>(world.store(), game::keys::kLevel).Set(level);
    game::Saved<int>(world.store(), game::keys::kLevelExcludingBonus).Set(level);
    game::RegisterGameScenes(world);
    world.scenes().LoadScene(game::kGameScene);
    // Out to the field and cutting before the clock starts.
    for (int i = 0; i < 60 * 60; ++i) {
      Frame();
      const game::HarvestBot* bot = session.bot();
      if (bot && bot->mode() == game::HarvestBot::Mode::Sweeping && session.totals().piecesCut > 0)
        break;
    }
  }
  ~FieldGame() { game::AbTestingManager::ResetRunState(); }
  void Frame() {
    world.Step(kFrame);
    session.AfterFrame(world);
  }

  engine::ScopedLogCapture quiet;
  engine::World world{7};
  game::AutoplaySession session;
};

void BM_FieldFrameGather(benchmark::State& state) {
  int pieces = 0;
  int level = BiggestLevel(&pieces);
  bool shadows = state.range(0) != 0;
  auto game = std::make_unique<FieldGame>(level);
  NullBackend backend;
  double draws = 0, casters = 0, batches = 0, drawn = 0, frames = 0;
  for (auto _ : state) {
    if (game->session.bot()->mode() == game::HarvestBot::Mode::Done)
      game = std::make_unique<FieldGame>(level);
    game->Frame();
    engine::RenderSystem& render = game->world.system<engine::RenderSystem>();
    render.settings().shadows = shadows;
    auto start = std::chrono::steady_clock::now();
    const engine::RenderFrame& frame = render.BuildFrame();
    backend.DrawFrame(frame);
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    draws += static_cast<double>(frame.draws.size());
    casters += static_cast<double>(frame.shadow.casters.size());
    batches += static_cast<double>(frame.particles.size());
    drawn += static_cast<double>(frame.PieceCount());
    ++frames;
  }
  state.counters["level"] = level;
  state.counters["field_pieces"] = pieces;
  state.counters["mesh_draws"] = draws / frames;
  state.counters["casters"] = casters / frames;
  state.counters["patches"] = batches / frames;
  state.counters["pieces_drawn"] = drawn / frames;
}
BENCHMARK(BM_FieldFrameGather)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(2.0);

}  // namespace

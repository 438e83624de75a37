// The bot playing the real game scene on the biggest shipped field: how many
// seconds of game time one core simulates per second of wall-clock time
// (frames of 1/60 s, as the headless run steps them).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/core/JsonField.h"
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "engine/store/MemoryStore.h"
#include "game/bot/Autoplay.h"
#include "game/bot/HarvestBot.h"
#include "game/core/GameManager.h"
#include "game/core/GameScenes.h"
#include "game/core/LevelController.h"
#include "game/core/SavedKeys.h"
#include "game/services/AbTestingManager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

int PiecesOf(const std::string& levelName) {
  engine::JsonField level = engine::Resources::Load(game::ProgressionLevels::LevelResource(levelName));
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
  const game::ProgressionLevels* list = game::LevelController::ActiveListOf(game::GameManager::Instance->GetLevelController());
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

// The game scene on a saved game at `level`, the bot at the wheel.
struct BotGame {
  explicit BotGame(int level) {
    game::AbTestingManager::ResetRunState();
    world.SetStore(std::make_unique<engine::MemoryStore>());
    game::Saved<int>(world.store(), game::keys::kLevel).Set(level);
    game::Saved<int>(world.store(), game::keys::kLevelExcludingBonus).Set(level);
    game::RegisterGameScenes(world);
    world.scenes().LoadScene(game::kGameScene);
  }
  ~BotGame() { game::AbTestingManager::ResetRunState(); }
  void Frame() {
    world.Step(kFrame);
    session.AfterFrame(world);
  }

  engine::ScopedLogCapture quiet;  // the game's start-up lines would swamp the report
  engine::World world{7};
  game::AutoplaySession session;
};

// A fresh game, driven until the bot is out on the field.
std::unique_ptr<BotGame> SweepingGame(int level) {
  auto game = std::make_unique<BotGame>(level);
  for (int i = 0; i < 60 * 60; ++i) {
    game->Frame();
    const game::HarvestBot* bot = game->session.bot();
    if (bot && bot->mode() == game::HarvestBot::Mode::Sweeping) break;
  }
  return game;
}

void BM_AutoplaySweepBiggestField(benchmark::State& state) {
  int pieces = 0;
  int level = BiggestLevel(&pieces);
  std::unique_ptr<BotGame> game = SweepingGame(level);
  double simulated = 0.0, wall = 0.0;
  int fields = 1, cut = 0;
  for (auto _ : state) {
    // Only the sweep counts: a field done (or out of reach) starts over.
    if (game->session.bot()->mode() == game::HarvestBot::Mode::Done) {
      state.PauseTiming();
      cut += game->session.totals().piecesCut;
      game = SweepingGame(level);
      ++fields;
      state.ResumeTiming();
    }
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 60; ++i) game->Frame();  // one second of game time
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    simulated += 60 * kFrame;
  }
  state.counters["sim_x_realtime"] = wall > 0.0 ? simulated / wall : 0.0;
  state.counters["field_pieces"] = pieces;
  state.counters["cut_per_sim_s"] = simulated > 0.0 ? (cut + game->session.totals().piecesCut) / simulated : 0.0;
  state.counters["fields"] = fields;
}
BENCHMARK(BM_AutoplaySweepBiggestField)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

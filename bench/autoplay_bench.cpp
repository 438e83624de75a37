// The bot playing the real game scene on the biggest shipped field: how many
// seconds of game time one core simulates per second of wall-clock time
// (frames of 1/60 s, as the headless run steps them), and what one physics
// step costs while the bot cuts with the cutter at its widest.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/core/JsonField.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "engine/store/MemoryStore.h"
#include "game/bot/Autoplay.h"
#include "game/bot/GameHarvestView.h"
#include "game/bot/HarvestBot.h"
#include "game/core/GameManager.h"
#include "game/core/LevelController.h"
#include "game/harvester/GrassCutter.h"
#include "game/model/SavedKeys.h"
#include "game/services/AbTestingManager.h"
#include "game/world/GameScenes.h"
#include "game/world/GameWorld.h"
#include "game/world/RunningManagers.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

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
  game::GameHarvestView view{world};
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
  int fields = 1;
  int64_t cut = 0;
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
  state.counters["cut_per_sim_s"] =
      simulated > 0.0 ? (cut + game->session.totals().piecesCut) / simulated : 0.0;
  state.counters["fields"] = fields;
  state.counters["colliders"] = game->world.system<engine::PhysicsWorld>().colliders().size();
  state.counters["objects"] = game->world.objectCount();
}
BENCHMARK(BM_AutoplaySweepBiggestField)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The cutter's trigger widened as the widest ring level widens the cutter.
engine::BoxCollider* WidenCutter(BotGame& game) {
  auto* cutter = game::FindRunningManagers()
                     .game->GetPlayerController()
                     ->GetComponentInChildren<game::GrassCutter>();
  auto* box = cutter ? cutter->gameObject().GetComponent<engine::BoxCollider>() : nullptr;
  if (!box) return nullptr;
  float widest =
      engine::Resources::Load(game::kWorldResource)["harvester"]["model"]["cutter"]["widestScale"]
          .AsFloat();
  engine::Vec3 size = box->size();
  box->SetSize({size.x * widest, size.y, size.z});
  return box;
}

// Frames of one physics step each (0.02 s), the bot sweeping and cutting.
void BM_PhysicsStepWidestCutter(benchmark::State& state) {
  int pieces = 0;
  int level = BiggestLevel(&pieces);
  std::unique_ptr<BotGame> game;
  float width = 0.0f;
  auto fresh = [&] {
    game = std::make_unique<BotGame>(level);
    game->Frame();
    engine::BoxCollider* box = WidenCutter(*game);
    width = box ? box->size().x : 0.0f;
    // Out to the field and cutting before the clock starts.
    for (int i = 0; i < 60 * 60 && game->session.totals().piecesCut == 0; ++i) game->Frame();
    return box != nullptr;
  };
  if (!fresh()) {
    state.SkipWithError("the harvester has no cutter");
    return;
  }
  const float step = game->world.time().fixedDeltaTime();
  int64_t steps = 0, cut = 0, cutBefore = game->session.totals().piecesCut;
  for (auto _ : state) {
    // A field cut down to its last tenth is sown anew.
    if (game->view.StandingPieceCount() < pieces / 10 ||
        game->session.bot()->mode() == game::HarvestBot::Mode::Done) {
      state.PauseTiming();
      cut += game->session.totals().piecesCut - cutBefore;
      fresh();
      cutBefore = game->session.totals().piecesCut;
      state.ResumeTiming();
    }
    game->world.Step(step);
    game->session.AfterFrame(game->world);
    ++steps;
  }
  cut += game->session.totals().piecesCut - cutBefore;
  state.counters["cutter_width"] = width;
  state.counters["cut_per_step"] =
      steps ? static_cast<double>(cut) / static_cast<double>(steps) : 0.0;
  state.counters["field_pieces"] = pieces;
}
BENCHMARK(BM_PhysicsStepWidestCutter)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

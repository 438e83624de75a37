/*
 * Collects one record per level from the autoplay session's callbacks and writes it out as a CSV
 * row. AttachLevelReport wraps the session's onLevel and the app's afterFrame and summary hooks
 * around one shared report. Observe starts the bookkeeping on the first frame with a game manager
 * and then feeds the probe; a finished level goes through OnLevel, an interrupted one through
 * AddUnfinished, and both end in Add. Add fills in the counters, writes the row and moves the
 * baselines on, so a row covers the time since the one before it.
 */
#include "game/bot/LevelReport.h"

#include <cstdio>
#include <fstream>
#include <iomanip>
#include <sstream>

#include "engine/app/AppOptions.h"
#include "engine/app/HeadlessApp.h"
#include "engine/core/ProcessMemory.h"
#include "engine/scene/World.h"
#include "game/bot/GameHarvestView.h"
#include "game/bot/RisingKeys.h"
#include "game/core/GameManager.h"
#include "game/model/GameEnums.h"
#include "game/model/SavedKeys.h"
#include "game/upgrades/UpgradeManager.h"
#include "game/world/RunningManagers.h"

namespace game {

LevelReport::LevelReport(std::unique_ptr<std::ostream> out, double levelSeconds)
    : out_(std::move(out)), levelSeconds_(levelSeconds) {
  // Written at once, so a run that finishes no level still leaves a file with its headings.
  if (out_) *out_ << LevelRecord::CsvHeader() << '\n' << std::flush;
}

LevelReport::~LevelReport() = default;

// The world is kept by pointer and read again for later rows, so it must outlive them. The key
// values and the time taken here are the baseline of the first row.
void LevelReport::Begin(engine::World& world) {
  world_ = &world;
  view_ = std::make_unique<GameHarvestView>(world);
  probe_ = std::make_unique<LevelProbe>(world);
  risingKeys_ = ReadRisingKeys(world.store());
  levelSince_ = world.time().time();
}

void LevelReport::Observe(engine::World& world) {
  if (!probe_) {
    // Until there is a game manager probe_ stays null, and OnLevel and AddUnfinished make no row.
    if (!FindRunningManagers().game) return;
    Begin(world);
  }
  probe_->Observe();
}

void LevelReport::OnLevel(const AutoplaySession::LevelLine& line,
                          const AutoplaySession::Totals& totals) {
  if (!probe_) return;
  LevelRecord record;
  record.level = line.level;
  record.bonus = line.bonus;
  record.seconds = line.seconds;
  record.pieces = line.pieces;
  record.coins = line.coins;
  record.gems = line.gems;
  record.speed = line.speed;
  record.capacity = line.capacity;
  Add(std::move(record), totals);
}

void LevelReport::AddUnfinished(const AutoplaySession::Totals& totals) {
  if (!probe_) return;
  // Picks up what changed since the last frame's look, before Add takes the counters.
  probe_->Observe();
  LevelRecord record;
  record.level = view_->Level();
  record.bonus = view_->BonusLevel();
  record.completed = false;
  record.seconds = static_cast<float>(world_->time().time() - levelSince_);
  // The totals run over the whole session: with 1500 pieces cut now and 1200 at the last row, this
  // level has 300.
  record.pieces = static_cast<int>(totals.piecesCut - piecesBefore_);
  record.coins = view_->Coins();
  record.gems = view_->Gems();
  record.speed = view_->HarvesterSpeed();
  record.capacity = view_->CartCapacity();
  Add(std::move(record), totals);
}

// The counters and the saved state the line does not carry.
void LevelReport::FillFromGame(LevelRecord& record) {
  const engine::KeyValueStore& store = world_->store();
  // Take clears the counters, so this must run just once per row.
  LevelProbe::Counters counted = probe_->Take();
  record.coinsEarned = counted.coinsEarned;
  record.coinsSpent = counted.coinsSpent;
  record.coinsLow = counted.coinsLow;
  record.gemsEarned = counted.gemsEarned;
  record.gemsSpent = counted.gemsSpent;
  record.gemsLow = counted.gemsLow;
  record.factoryIncome = counted.factoryIncome;
  record.powerUps = counted.powerUps;
  record.refuels = counted.refuels;
  record.failedRestarts = counted.failedRestarts;
  // Read as stored: the upgrade manager's own read mends odd values.
  for (int i = 0; i < GameEnums::Count<GameEnums::UpgradeType>(); ++i)
    record.upgradeLevels.push_back(store.GetInt(
        std::string(UpgradeManager::LevelKey(static_cast<GameEnums::UpgradeType>(i))), 0));
  record.upgradeTier =
      store.GetInt(std::string(keys::kUpgradeTier.name), keys::kUpgradeTier.fallback);
  record.cropTier =
      store.GetInt(std::string(keys::kCropDifficultyTier.name), keys::kCropDifficultyTier.fallback);
  record.workers =
      store.GetInt(std::string(keys::kActiveWorkers.name), keys::kActiveWorkers.fallback);
  if (std::optional<engine::ProcessMemory> memory = engine::ReadProcessMemory()) {
    record.rssKb = memory->residentKb;
    record.peakRssKb = memory->peakKb;
  }
  std::vector<int> keys = ReadRisingKeys(store);
  record.keysFallen = FallenKeys(risingKeys_, keys);
  // The fresh values become the next baseline, so a key that fell once is named in one row and not
  // in those after it.
  risingKeys_ = std::move(keys);
}

void LevelReport::Add(LevelRecord record, const AutoplaySession::Totals& totals) {
  record.time = world_->time().time();
  int64_t sold = totals.itemsSold.value_or(0);
  // One level's share fits an int; the run's sum may not.
  record.itemsSold = static_cast<int>(sold - soldBefore_);
  // Must come before the row is written, as it fills most of its cells. The baselines below move
  // on for the next level, and setting levelSince_ also restarts the clock that Overdue reads.
  FillFromGame(record);
  soldBefore_ = sold;
  piecesBefore_ = totals.piecesCut;
  levelSince_ = record.time;
  if (out_) *out_ << record.CsvRow() << '\n' << std::flush;
  records_.push_back(std::move(record));
}

bool LevelReport::Overdue() const {
  // False until Begin has set the world. A level that takes exactly the bound is not overdue yet.
  return world_ && levelSeconds_ > 0.0 && world_->time().time() - levelSince_ > levelSeconds_;
}

bool AttachLevelReport(engine::GameHooks& hooks, const engine::AppOptions& options,
                       const std::shared_ptr<AutoplaySession>& session) {
  // With neither option set there is nothing to attach, which counts as success.
  if (options.levelCsv.empty() && options.levelSeconds <= 0.0) return true;
  std::unique_ptr<std::ostream> out;
  if (!options.levelCsv.empty()) {
    // Opening the stream this way empties a file that already exists.
    auto file = std::make_unique<std::ofstream>(options.levelCsv);
    if (!*file) {
      std::fprintf(stderr, "harvester: --level-csv: cannot write %s\n", options.levelCsv.c_str());
      return false;
    }
    out = std::move(file);
  }
  auto report = std::make_shared<LevelReport>(std::move(out), options.levelSeconds);
  // The session outlives its own callback, so a plain pointer does.
  AutoplaySession* played = session.get();
  auto print = session->onLevel;
  // Capturing the shared pointer here would make the session own a callback that owns the session,
  // so it would not be freed.
  session->onLevel = [print, report, played](const AutoplaySession::LevelLine& line) {
    if (print) print(line);
    report->OnLevel(line, played->totals());
  };
  auto step = hooks.afterFrame;
  hooks.afterFrame = [step, report](engine::World& world) {
    // The probe looks first, so a row made during `step` includes this frame's changes. The bound
    // is tested after `step`, when such a row has already restarted the clock.
    report->Observe(world);
    return step(world) && !report->Overdue();
  };
  auto summary = hooks.summary;
  int levels = options.levels;
  hooks.summary = [summary, report, played, levels](engine::World& world) {
    std::string text = summary(world);
    // Read before AddUnfinished, which resets the level's start time and would make this false.
    bool overdue = report->Overdue();
    // With 3 levels asked for and 2 lines made, the third gets a row marked not completed; with 3
    // lines made, none is added. A target of 0 means no fixed number, so the last level is added
    // whatever the count.
    if (levels == 0 || static_cast<int>(played->lines().size()) < levels)
      report->AddUnfinished(played->totals());
    if (!overdue || report->records().empty()) return text;
    std::ostringstream out;
    out << "autoplay: level " << report->records().back().level << " not completed within "
        << report->levelSeconds() << " s of game time\n"
        << text;
    return out.str();
  };
  return true;
}

}  // namespace game

/*
 * Drives the harvest bot once per frame and adds up what it achieves. AfterFrame waits until the
 * scene has a manager, a player and a joystick, then counts changes, closes level lines and lets
 * the bot act, in that order, so the bot's move shows in a later frame's count. The view, the bot
 * and the totals outlive a scene reload, while the stick handle and the driver are made anew.
 * After the run, Finish and CountWorkers must come before Summary, which prints the totals as they
 * stand.
 */
#include "game/bot/Autoplay.h"

#include <cstdio>
#include <iomanip>
#include <sstream>

#include "engine/app/AppOptions.h"
#include "engine/app/HeadlessApp.h"
#include "engine/scene/World.h"
#include "engine/ui/AutoplayDriver.h"
#include "engine/ui/VirtualJoystick.h"
#include "game/bot/GameHarvestView.h"
#include "game/bot/HarvestBot.h"
#include "game/bot/LevelReport.h"
#include "game/core/GameManager.h"
#include "game/workers/WorkerCutter.h"
#include "game/workers/WorkerUpgradeManager.h"
#include "game/world/RunningManagers.h"

namespace game {

AutoplaySession::AutoplaySession(int levels) : levels_(levels) {}
// Defined here because the header merely forward-declares the view, the bot and the driver, and
// unique_ptr needs their full types to delete them.
AutoplaySession::~AutoplaySession() = default;

bool AutoplaySession::Begin(engine::World& world) {
  GameManager* gm = FindRunningManagers().game;
  engine::VirtualJoystick* stick = gm ? gm->GetJoystick() : nullptr;
  if (!gm || !gm->GetPlayerController() || !stick) return false;
  // First success only: the current counters become the baseline, so what a saved game already
  // holds does not count as earned in this run. After a reload this is skipped and the sums carry
  // on.
  if (!view_) {
    view_ = std::make_unique<GameHarvestView>(world);
    bot_ = std::make_unique<HarvestBot>(*view_);
    totals_.startLevel = totals_.level = view_->Level();
    lastPieces_ = view_->PiecesCutThisLevel();
    lastSold_ = view_->ItemsSoldThisLevel();
    lastCoins_ = totals_.coinsBalance = view_->Coins();
    lastGemsAdded_ = view_->GemsAdded();
    lastGemsTaken_ = view_->GemsTaken();
    lastPowerUps_ = view_->PowerUpsTaken();
    totals_.itemsSold = lastSold_ ? std::optional<int64_t>(0) : std::nullopt;
    lineLevel_ = totals_.level;
    lineBonus_ = view_->BonusLevel();
    lineSince_ = view_->Time();
    for (const FactoryView& f : view_->Factories()) factoryUnits_.push_back(f.units);
  }
  // A reloaded scene brings a new stick.
  stick_ = stick->handleAs<engine::VirtualJoystick>();
  driver_ = std::make_unique<engine::AutoplayDriver>(world, stick_);
  return true;
}

// Per-level counters start again at each level, so the totals add what
// each frame changed.
void AutoplaySession::Count() {
  int pieces = view_->PiecesCutThisLevel();
  // A count below the last one means a restart, so the whole new count is added: 120 then 135 adds
  // 15, 120 then 8 adds 8.
  totals_.piecesCut += pieces >= lastPieces_ ? pieces - lastPieces_ : pieces;
  lastPieces_ = pieces;
  std::optional<int> sold = view_->ItemsSoldThisLevel();
  if (sold) {
    int before = lastSold_.value_or(0);
    totals_.itemsSold = totals_.itemsSold.value_or(0) + (*sold >= before ? *sold - before : *sold);
  }
  lastSold_ = sold;
  int coins = view_->Coins();
  // Rises alone are earnings; a purchase lowers the balance and leaves coinsEarned as it is.
  // Widening before the subtraction avoids 32-bit overflow.
  if (coins > lastCoins_) totals_.coinsEarned += int64_t{coins} - lastCoins_;
  lastCoins_ = totals_.coinsBalance = coins;
  totals_.level = view_->Level();
  // The counters start again with a reloaded scene.
  auto add = [](int64_t now, int64_t& last, int64_t& total) {
    total += now >= last ? now - last : now;
    last = now;
  };
  add(view_->GemsAdded(), lastGemsAdded_, totals_.gemsEarned);
  add(view_->GemsTaken(), lastGemsTaken_, totals_.gemsSpent);
  add(view_->PowerUpsTaken(), lastPowerUps_, totals_.powerUpsTaken);
  CountFactories();
}

// Stock only ever falls by a sale (at the factory, or all at once on the
// offline and factories-full screens).
void AutoplaySession::CountFactories() {
  std::vector<FactoryView> factories = view_->Factories();
  // Stocks are matched by position in the list. An entry that is new here starts from 0, so its
  // stock does not look like a sale.
  factoryUnits_.resize(factories.size(), 0);
  int unlocked = 0;
  for (size_t i = 0; i < factories.size(); ++i) {
    const FactoryView& f = factories[i];
    unlocked += f.unlocked ? 1 : 0;
    if (f.units < factoryUnits_[i]) {
      const int sold = factoryUnits_[i] - f.units;
      totals_.factoryUnitsSold += sold;
      // Stock falling from 40 to 0 at 3 coins a unit adds 40 units and 120 coins. The price is the
      // one read after the sale.
      totals_.factoryCoins += int64_t{sold} * f.pricePerUnit;
    }
    factoryUnits_[i] = f.units;
  }
  totals_.factoriesUnlocked = unlocked;
}

// The level counter moves on as the level ends; its line waits until the
// next level is in place: the harvester steers again, or a bonus level's
// intro asks to start.
void AutoplaySession::TrackLevels() {
  float now = view_->Time();
  // The line takes the old level's number, flag and start time before these move on to the new
  // level; balances, speed and capacity are filled in once the wait is over.
  if (totals_.level != lineLevel_) {
    LevelLine line;
    line.level = lineLevel_;
    line.bonus = lineBonus_;
    line.pieces = static_cast<int>(totals_.piecesCut - linePieces_);
    line.seconds = now - lineSince_;
    pending_ = line;
    lineLevel_ = totals_.level;
    lineSince_ = now;
    linePieces_ = totals_.piecesCut;
  }
  // The flag follows the scene only while no line is waiting, so at the change lineBonus_ still
  // holds what was read during the finished level.
  if (!pending_) {
    lineBonus_ = view_->BonusLevel();
    return;
  }
  if (!view_->CanSteer() && !view_->ButtonPoint("GoButton")) return;
  pending_->coins = view_->Coins();
  pending_->gems = view_->Gems();
  pending_->speed = view_->HarvesterSpeed();
  pending_->capacity = view_->CartCapacity();
  lines_.push_back(*pending_);
  pending_.reset();
  if (onLevel) onLevel(lines_.back());
}

std::string AutoplaySession::LevelLine::Text() const {
  std::ostringstream out;
  // Precision stays set on the stream, so the speed sets its own: 93.47 s prints as 93.5 and a
  // speed of 4.5 as 4.50.
  out << "level " << level << (bonus ? " (bonus)" : "") << " completed: " << coins << " coins, "
      << gems << " gems, " << pieces << " pieces cut, " << std::fixed << std::setprecision(1)
      << seconds << " s, speed " << std::setprecision(2) << speed << ", capacity " << capacity;
  return out.str();
}

bool AutoplaySession::AfterFrame(engine::World& world) {
  if (!stick_ && !Begin(world)) return true;
  Count();
  TrackLevels();
  // Zero levels means no limit. The check comes before the bot decides, so it makes no further
  // move once the last line is in.
  if (levels_ > 0 && static_cast<int>(lines_.size()) >= levels_) return false;
  driver_->Apply(bot_->Decide());
  return true;
}

void AutoplaySession::CountWorkers(engine::World& world) {
  // Set afresh, so a second call does not add the same blades twice. Blades of inactive workers
  // count too.
  totals_.piecesCutByWorkers = 0;
  for (const Worker_AI::WorkerCutter* blade :
       world.FindObjectsOfType<Worker_AI::WorkerCutter>(/*includeInactive=*/true))
    totals_.piecesCutByWorkers += blade->collidedCount;
  const auto* roster = world.FindObjectOfType<Worker_AI::WorkerUpgradeManager>();
  totals_.workersActive = roster ? static_cast<int>(roster->GetActiveWorkersInField().size()) : 0;
}

void AutoplaySession::Finish() {
  if (view_) Count();
}

std::string AutoplaySession::Summary() const {
  std::ostringstream out;
  out << "autoplay: " << totals_.piecesCut << " pieces cut, ";
  if (totals_.itemsSold)
    out << *totals_.itemsSold << " items sold, ";
  else
    out << "items sold n/a (no cart), ";
  out << totals_.coinsEarned << " coins earned, balance " << totals_.coinsBalance
      << " coins, level " << totals_.level << " (" << totals_.level - totals_.startLevel
      << " completed), gems: " << totals_.gemsEarned << " earned, " << totals_.gemsSpent
      << " spent, workers: " << totals_.workersActive << " active, " << totals_.piecesCutByWorkers
      << " pieces cut by workers";
  if (bot_) out << "; rating: prompt closed " << bot_->ratingPromptsClosed() << " times";
  out << "; factories: " << totals_.factoriesUnlocked << " unlocked, " << totals_.factoryUnitsSold
      << " units sold, " << totals_.factoryCoins << " coins";
  out << "; power-ups: " << totals_.powerUpsTaken << " taken";
  return out.str();
}

bool AddAutoplay(engine::GameHooks& hooks, const engine::AppOptions& options) {
  auto session = std::make_shared<AutoplaySession>(options.levels);
  session->onLevel = [](const AutoplaySession::LevelLine& line) {
    std::printf("autoplay: %s\n", line.Text().c_str());
    std::fflush(stdout);
  };
  // Both hooks share ownership of the session, which keeps it alive after this function returns.
  hooks.afterFrame = [session](engine::World& world) { return session->AfterFrame(world); };
  hooks.summary = [session](engine::World& world) {
    session->Finish();
    session->CountWorkers(world);
    return session->Summary();
  };
  return AttachLevelReport(hooks, options, session);
}

}  // namespace game

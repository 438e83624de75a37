// Runs the harvest bot in the app's main loop (--autoplay): once the game
// scene is up it hands the bot a view of the game and puts the bot's fingers
// on the stick, then keeps the totals of what it achieved for the closing
// summary. It reports each completed level as a line (see LevelLine); with
// --levels N it stops after N levels were completed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Object.h"

namespace engine {
class AutoplayDriver;
class VirtualJoystick;
struct AppOptions;
struct GameHooks;
class World;
}  // namespace engine

namespace game {

class GameHarvestView;
class HarvestBot;

class AutoplaySession {
 public:
  // Sums over a whole run, in 64 bits: a long run with high crop prices
  // earns many times the 32-bit balance.
  struct Totals {
    int64_t piecesCut = 0;
    std::optional<int64_t> itemsSold;  // none while the harvester has no cart
    int64_t coinsEarned = 0;
    int workersActive = 0;
    int64_t piecesCutByWorkers = 0;
    int coinsBalance = 0;
    int startLevel = 0;
    int level = 0;
    // Factories: unlocked at the end, units sold and what they paid.
    int factoriesUnlocked = 0;
    int64_t factoryUnitsSold = 0;
    int64_t factoryCoins = 0;
    // Gems added to and taken from the balance through the economy.
    int64_t gemsEarned = 0;
    int64_t gemsSpent = 0;
    // Power-ups activated (taken from an offer, renewed, five-minute boosters).
    int64_t powerUpsTaken = 0;
  };

  // A completed level, read once the next one is in place (its sales and
  // rewards settled): the balances then, what was cut in it, the game time
  // it took and the harvester's speed and cart capacity.
  struct LevelLine {
    int level = 0;
    bool bonus = false;
    int coins = 0;
    int gems = 0;
    int pieces = 0;
    float seconds = 0.0f;
    float speed = 0.0f;
    int capacity = 0;

    std::string Text() const;
  };

  explicit AutoplaySession(int levels = 0);
  ~AutoplaySession();

  // Between frames: the bot looks and acts. False once its levels are done.
  bool AfterFrame(engine::World& world);
  // After the run stops: counts what quitting settled, such as the coins
  // still flying to the counter.
  void Finish();
  std::string Summary() const;
  // The workers out in the field and what their blades have cut.
  void CountWorkers(engine::World& world);

  const Totals& totals() const { return totals_; }
  const std::vector<LevelLine>& lines() const { return lines_; }
  // Called with each level line as it is made.
  std::function<void(const LevelLine&)> onLevel;
  const HarvestBot* bot() const { return bot_.get(); }

 private:
  bool Begin(engine::World& world);
  void Count();
  void CountFactories();
  void TrackLevels();

  int levels_;
  std::unique_ptr<GameHarvestView> view_;
  std::unique_ptr<HarvestBot> bot_;
  std::unique_ptr<engine::AutoplayDriver> driver_;
  engine::Handle<engine::VirtualJoystick> stick_;
  Totals totals_;
  int lastPieces_ = 0;
  std::optional<int> lastSold_;
  int lastCoins_ = 0;
  int64_t lastGemsAdded_ = 0;
  int64_t lastGemsTaken_ = 0;
  int64_t lastPowerUps_ = 0;
  // The level being played and where it began.
  int lineLevel_ = 0;
  bool lineBonus_ = false;
  float lineSince_ = 0.0f;
  int64_t linePieces_ = 0;
  std::optional<LevelLine> pending_;
  std::vector<int> factoryUnits_;
  std::vector<LevelLine> lines_;
};

// Sets the hooks' afterFrame and summary to an autoplay session's, with the
// level report when asked for. False when the report cannot be written.
bool AddAutoplay(engine::GameHooks& hooks, const engine::AppOptions& options);

}  // namespace game

// Runs the harvest bot in the app's main loop (--autoplay): once the game
// scene is up it hands the bot a view of the game and puts the bot's fingers
// on the stick, then keeps the totals of what it achieved for the closing
// summary. With --levels N it stops after N levels were completed.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/scene/Object.h"

namespace engine {
class AutoplayDriver;
class VirtualJoystick;
struct AppOptions;
struct GameHooks;
class World;
} // namespace engine

namespace game {

class GameHarvestView;
class HarvestBot;

class AutoplaySession {
public:
  struct Totals {
    int piecesCut = 0;
    std::optional<int> itemsSold; // none while the harvester has no cart
    int coinsEarned = 0;
    int coinsBalance = 0;
    int startLevel = 0;
    int level = 0;
  };

  explicit AutoplaySession(int levels = 0);
  ~AutoplaySession();

  // Between frames: the bot looks and acts. False once its levels are done.
  bool AfterFrame(engine::World &world);
  // After the run stops: counts what quitting settled, such as the coins
  // still flying to the counter.
  void Finish();
  std::string Summary() const;

  const Totals &totals() const { return totals_; }
  const HarvestBot *bot() const { return bot_.get(); }

private:
  bool Begin(engine::World &world);
  void Count();

  int levels_;
  std::unique_ptr<GameHarvestView> view_;
  std::unique_ptr<HarvestBot> bot_;
  std::unique_ptr<engine::AutoplayDriver> driver_;
  engine::Handle<engine::VirtualJoystick> stick_;
  Totals totals_;
  int lastPieces_ = 0;
  std::optional<int> lastSold_;
  int lastCoins_ = 0;
};

// Sets the hooks' afterFrame and summary to an autoplay session's.
void AddAutoplay(engine::GameHooks &hooks, const engine::AppOptions &options);

} // namespace game

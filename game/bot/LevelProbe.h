// What the level report counts from frame to frame, read off the running
// game as the bot's view reads it (nothing is changed through it): coins and
// gems in and out and their lowest balance, factory income, power-ups that
// began, refuels and failed levels played again. Balances are followed
// through the economy's change events, so that coins in and out within one
// frame are both counted, and read every frame for changes made without one.
// Systems that are not in the game yet leave their counters at 0:
// - factory income: coins credited while the harvester is in the factory
//   area, where factory goods are sold;
// - power-ups: the power-up manager's infinite capacity, infinite power and
//   full-width flags turning on;
// - refuels: rises of the saved RefuelAttempts count;
// - failed restarts: a level spawned again at the same Level count.
#pragma once

#include <optional>

#include "engine/scene/Object.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {

class EconomyManager;

class LevelProbe {
 public:
  struct Counters {
    int coinsEarned = 0;
    int coinsSpent = 0;  // coins taken off the balance, for any reason
    int coinsLow = 0;
    int gemsEarned = 0;
    int gemsSpent = 0;
    int gemsLow = 0;
    int factoryIncome = 0;
    int powerUps = 0;
    int refuels = 0;
    int failedRestarts = 0;
  };

  explicit LevelProbe(engine::World& world) : world_(world) {}
  ~LevelProbe();
  LevelProbe(const LevelProbe&) = delete;
  LevelProbe& operator=(const LevelProbe&) = delete;

  // Once a frame; does nothing until the game scene is up.
  void Observe();
  // The counts since the last Take, which start again from now.
  Counters Take();

 private:
  struct Balance {
    std::optional<int> last;
    int low = 0;
  };
  static void Track(Balance& balance, int now, int& earned, int& spent);
  void Follow(EconomyManager& economy);
  void Unfollow();
  void OnCoins(int coins);
  void OnGems(int gems);
  void TrackPowerUps();
  void TrackLevelSpawns();

  // Held only to read the scene and the store.
  engine::World& world_;
  engine::Handle<EconomyManager> economy_;
  int coinsSubscription_ = 0;
  int gemsSubscription_ = 0;
  Counters counters_;
  Balance coins_;
  Balance gems_;
  std::optional<int> refuelAttempts_;
  bool powerUpsSeen_ = false;
  bool powerUpOn_[3] = {false, false, false};
  bool levelSeen_ = false;
  engine::Handle<engine::GameObject> levelObject_;
  int spawnedAtLevel_ = -1;
};

}  // namespace game

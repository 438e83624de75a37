/*
 * Counts what happens to balances, power-ups, refuels and level spawns between two calls of Take,
 * by comparing the running game with what was seen last. Observe drives it: it subscribes to the
 * current economy, then feeds the stored balances through the same OnCoins and OnGems that the
 * change events use. As both routes share one last balance, an amount an event has already
 * reported gives a change of 0 when it is read again. A first reading sets a baseline and counts
 * nothing.
 */
#include "game/bot/LevelProbe.h"

#include <algorithm>
#include <limits>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/core/GameManager.h"
#include "game/core/LevelController.h"
#include "game/economy/EconomyManager.h"
#include "game/model/SavedKeys.h"
#include "game/powerups/PowerUpManager.h"
#include "game/world/RunningManagers.h"

namespace game {

// The counts stop at the int maximum instead of wrapping. With a first balance of 100, a move to
// 70 adds 30 to `spent` and lowers `low` to 70; a move on to 120 adds 50 to `earned` and leaves
// `low` at 70.
void LevelProbe::Track(Balance& balance, int now, int& earned, int& spent) {
  if (balance.last) {
    // Wide arithmetic: balances may sit at the int limits.
    constexpr long long kMax = std::numeric_limits<int>::max();
    long long change = static_cast<long long>(now) - *balance.last;
    if (change > 0)
      earned = static_cast<int>(std::min(earned + change, kMax));
    else
      spent = static_cast<int>(std::min(spent - change, kMax));
    balance.low = std::min(balance.low, now);
  } else {
    balance.low = now;
  }
  balance.last = now;
}

// The event callbacks capture `this`, so they must be unsubscribed before the probe is gone.
LevelProbe::~LevelProbe() { Unfollow(); }

void LevelProbe::Follow(EconomyManager& economy) {
  // There is room for one pair of subscription ids, so the old economy is let go before they are
  // overwritten. The balances are kept, so a change across a scene reload still counts.
  Unfollow();
  economy_ = economy.handleAs<EconomyManager>();
  coinsSubscription_ = economy.coinsValueChanged.Subscribe([this](int coins) { OnCoins(coins); });
  gemsSubscription_ = economy.gemsValueChanged.Subscribe([this](int gems) { OnGems(gems); });
}

void LevelProbe::Unfollow() {
  if (EconomyManager* economy = economy_.get()) {
    economy->coinsValueChanged.Unsubscribe(coinsSubscription_);
    economy->gemsValueChanged.Unsubscribe(gemsSubscription_);
  }
  economy_ = nullptr;
}

void LevelProbe::OnCoins(int coins) {
  // Factory income is the growth of coinsEarned in this call, so a fall in coins adds nothing to
  // it.
  int before = counters_.coinsEarned;
  Track(coins_, coins, counters_.coinsEarned, counters_.coinsSpent);
  const GameManager* gm = FindRunningManagers().game;
  if (gm && gm->harvesterInFactoryArea) counters_.factoryIncome += counters_.coinsEarned - before;
}

void LevelProbe::OnGems(int gems) { Track(gems_, gems, counters_.gemsEarned, counters_.gemsSpent); }

void LevelProbe::Observe() {
  const GameManager* gm = FindRunningManagers().game;
  EconomyManager* economy = FindRunningManagers().economy;
  if (!gm || !economy) return;
  // A reloaded scene brings a new economy.
  if (economy_.get() != economy) Follow(*economy);
  const engine::KeyValueStore& store = world_.store();
  OnCoins(store.GetInt(std::string(keys::kCoins.name), economy->initialCoins));
  OnGems(store.GetInt(std::string(keys::kGems.name), economy->initialGems));
  int refuels =
      store.GetInt(std::string(keys::kRefuelAttempts.name), keys::kRefuelAttempts.fallback);
  if (refuelAttempts_ && refuels > *refuelAttempts_)
    counters_.refuels += refuels - *refuelAttempts_;
  refuelAttempts_ = refuels;
  TrackPowerUps();
  TrackLevelSpawns();
}

// A power-up already running when the probe first looks (a permanent
// grant) is not counted as one that began.
void LevelProbe::TrackPowerUps() {
  const PowerUpManager* powerUps = FindRunningManagers().powerUps;
  if (!powerUps) return;
  bool on[3] = {powerUps->isInfiniteCapacityActive, powerUps->isInfiniteDamageActive,
                powerUps->isFullLengthActive};
  for (int i = 0; i < 3; ++i) {
    if (powerUpsSeen_ && on[i] && !powerUpOn_[i]) ++counters_.powerUps;
    powerUpOn_[i] = on[i];
  }
  powerUpsSeen_ = true;
}

// A completed level moves the Level count on before the next one spawns;
// a failed one spawns again at the same count.
void LevelProbe::TrackLevelSpawns() {
  // `game` is used unchecked here because Observe has already returned if it was null.
  const LevelController* controller = FindRunningManagers().game->GetLevelController();
  engine::GameObject* current = controller ? controller->GetCurrentLevelObject() : nullptr;
  engine::Handle<engine::GameObject> now(current);
  if (!current || now == levelObject_) return;
  int level = world_.store().GetInt(std::string(keys::kLevel.name), keys::kLevel.fallback);
  // After a spawn at level 5, a new level object at 5 counts as a restart, one at 6 does not.
  if (levelSeen_ && level == spawnedAtLevel_) ++counters_.failedRestarts;
  levelSeen_ = true;
  levelObject_ = now;
  spawnedAtLevel_ = level;
}

LevelProbe::Counters LevelProbe::Take() {
  Counters taken = counters_;
  // The lows live in the balances, not in counters_. Once copied they restart from the current
  // balance, so a dip in one period does not show in the next.
  taken.coinsLow = coins_.last ? coins_.low : 0;
  taken.gemsLow = gems_.last ? gems_.low : 0;
  counters_ = Counters{};
  if (coins_.last) coins_.low = *coins_.last;
  if (gems_.last) gems_.low = *gems_.last;
  return taken;
}

}  // namespace game

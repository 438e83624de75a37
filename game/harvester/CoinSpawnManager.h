// Coins that fly over the screen to the HUD's coin counter and credit their
// value when they arrive: sale coins, coin streams (factories, offline
// income, bonus levels) and the mastery reward.
//
// The value of every coin in flight is owned here, not by its tween: when a
// flight is cancelled (a level change cancels every tween in the game), its
// coin is destroyed, this manager is disabled or destroyed, or the app is
// paused or quits, whatever is still in flight is credited at once, so no
// coin is ever lost. Streams hold the value of their coins not yet released
// in the same way.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/time/Task.h"
#include "game/services/HapticKind.h"

namespace engine {
class GameObject;
class RectTransform;
class World;
}  // namespace engine

namespace game {

class EconomyManager;
class UIManager;

// How a flying coin looks: a spinning coin of the kit of that size and colour.
struct CoinLook {
  engine::Vec2 size{64.0f, 64.0f};
  engine::Vec4 color{1.0f, 0.8f, 0.15f, 1.0f};
};

class CoinSpawnManager : public engine::Component {
 public:
  static inline CoinSpawnManager* instance = nullptr;
  static constexpr float kCoinLifetime = 4.0f;
  static constexpr float kFadingTextDelay = 1.2f;

  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  // One sale coin worth `amount`.
  void StartSpawnSellingCoins(int amount);
  // The end of a sale: its last coin, and the floating total 1.2 s later.
  void SpawnLastSellingCoin(int coinAmount, int total);
  // `count` coins worth `amount` in all, one every `secondsPerCoin`.
  void StartSpawnFactoryCoins(float secondsPerCoin, int count, int amount,
                              engine::Vec3 screenPosition);
  // The mastery flight: `count` coins of total div count each, burst from
  // the screen centre. `rest` rides on the last coin (a reward that must
  // pay its whole amount passes total mod count).
  void SpawnMasteryCoins(int count, engine::Vec3 screenPosition, int total, int rest = 0);
  // Credits at once.
  void AddCoins(int total);

  // Credits at once without a flight: to the economy, or, while the scene is
  // torn down and the economy is already gone, to the saved balance.
  static void CreditNow(engine::World& world, EconomyManager* economy, int64_t amount);

  // Coins owed by flights that have not arrived yet.
  int64_t ValueInFlight() const;
  size_t FlightCount() const { return flights_.size(); }

  struct Hooks {
    std::function<void(HapticKind)> playHaptic;
  } hooks;

  CoinLook coinsTemplate{{90.0f, 90.0f}, {1.0f, 0.8f, 0.15f, 1.0f}};
  CoinLook sellingCoinTemplate;
  engine::Handle<engine::GameObject> coinsParent;
  engine::Handle<engine::GameObject> destinationPositionTransform;
  engine::Vec3 destinationPosition{0.0f};
  engine::Handle<engine::GameObject> sellingSpawnPoint;
  HapticKind dropHapticTypeToUse = HapticKind::RigidImpact;
  int amountPerCoin = 0;
  int totalSellingAmount = 0;

  // Handed over when the scene is wired (game/world/SceneWiring.cpp).
  engine::Handle<EconomyManager> economyManager;
  engine::Handle<UIManager> uiManager;

 private:
  struct Flight {
    int id = 0;
    engine::Handle<engine::GameObject> coin;  // none for a stream's reserve
    int tween = 0;                            // the leg in progress, 0 at rest
    bool reserve = false;
    int64_t amount = 0;
  };

  engine::Task FactoryCoins(float secondsPerCoin, int count, int flightId, engine::Vec3 position,
                            int amount);
  engine::Task MasteryCoins(int count, engine::Vec3 position, int flightId, int rest);
  engine::Task FadingText(int total);

  engine::GameObject* MakeCoin(const CoinLook& look, engine::Vec3 screen);
  int Hold(engine::Handle<engine::GameObject> coin, int64_t amount);
  Flight* FindFlight(int id);
  // Moves up to `amount` from a reserve to a new coin's flight.
  int TakeFromReserve(int reserveId, engine::Handle<engine::GameObject> coin, int64_t amount);
  // Credits what a reserve still holds and drops it.
  void SettleReserve(int reserveId);
  void SetLeg(int flightId, int tween);
  // Spread to a random point within `radius`, then on to the counter.
  void Launch(int flightId, engine::GameObject& coin, float radius, float flyScale,
              float flySeconds, bool fadeIn);
  void SendToCounter(int flightId, engine::GameObject& coin, float flyScale, float flySeconds,
                     float delay, bool fadeIn);
  void Arrive(int flightId, bool punch);
  void Credit(int64_t amount);
  void SettleBrokenFlights();
  void SettleAll();
  engine::Vec3 SpawnScreenPoint() const;
  engine::Vec3 CounterScreenPoint() const;
  engine::Vec3 ScreenCentre() const;
  engine::Vec3 RandomInCircle(float radius);
  void SetCounterScale(float scale);
  static void PlaceAt(engine::GameObject& coin, engine::Vec3 screen);
  static engine::Vec3 ScreenOf(engine::GameObject& coin);

  // The economy's starting balance, for crediting the saved balance when
  // the economy is gone.
  void NoteEconomy();
  static inline std::optional<int> startingCoins_;

  std::vector<Flight> flights_;
  int nextFlight_ = 1;
};

}  // namespace game

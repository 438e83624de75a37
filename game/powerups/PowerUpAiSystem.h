// The director on the harvester that decides when which pickup is thrown:
// timers that grow while the player harvests (slowed by crops, fast on open
// crops, with a filling cart), a grace time after entering the field and a
// gap between two pickups, a fixed rotation of offers on the first level,
// and quiet stretches of the mastery bar and gem rewards with none at all.
#pragma once

#include <array>
#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Connection.h"
#include "engine/scene/Object.h"
#include "game/model/GameEnums.h"

namespace game {

class FTUEManager;
class GameManager;
class JoystickMovement;
class PlayerController;
class PowerUpManager;

namespace PowerUps {

class PowerUpAiSystem : public engine::Component {
 public:
  // Speeds below this mean crops are slowing the harvester.
  static constexpr float kSlowSpeed = 2.2f;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void HarvestingTimePass(float dt);
  void ResetTimers();
  bool CheckIfPowerupsAllowed() const;
  void ConditionsForLevelOne();
  void CheckInfiniteDamageCondition();
  bool CheckInfiniteCapacityCondition();
  void SpawnInfiniteCapacityPowerUp();
  bool SpawnMagnet();
  bool SpawnMaxDamagePowerUp();
  void DestroyMaxDamagePowerUp();
  void SpawnFullHarvesterPowerUp();
  bool SpawnRazorBlade();

  void OnPowerupDestroyed(GameEnums::PowerUpType type);
  void OnInfintePowerUpStarted();
  void OnMaWidthPowerUpStarted();
  void OnInfinteCapacityUpStarted();

  int InfiniteDamageSpawnedTimes() const;
  void SetInfiniteDamageSpawnedTimes(int times);

  // Scene values.
  float capacityCapToShowPowerUp = 90.0f;
  float gapBetweenPowerUpsInSec = 20.0f;
  float timeToSpawnPowerUpsAfterEnteringLevel = 8.0f;
  std::array<int, 5> infiniteDamageTimes{6, 10, 14, 18, 22};
  float showInfinitePowerUpLevel1AfterSec = 10.0f;
  float showInfiniteCapacityAfter = 10.0f;
  float timeToShowfullLengthPowerupAfter = 12.0f;
  float timeToShowMagnetAfter = 25.0f;

  float timePassedSinceEnteringLevel = 0.0f;
  float timePassedSinceLastPowerUpSpawned = 0.0f;
  float infiniteDamageTimer = 0.0f;
  int infiniteDamageTimeIndex = 0;
  float infiniteCapacityTimer = 0.0f;
  float fullLengthPowerupTimer = 0.0f;
  float magnetTimer = 0.0f;
  bool isSpawnedMaxDamage = false;
  bool isSpawnedMaxCapacity = false;
  bool isSpawnedFullLength = false;
  bool isSpawnedRazorBlade = false;
  bool isSpawnedMagnet = false;
  bool isFirstTimeSell = false;
  bool SpawnDamagePowerUpInLevelOne = true;
  bool SpawnCapacityPowerUpInLevelOne = false;
  bool SpawnWidthPowerUpInLevelOne = false;

  // Handed over when the scene is wired (game/world/SceneWiring.cpp).
  engine::Handle<PlayerController> playerController;
  engine::Handle<PowerUpManager> powerUpManager;
  engine::Handle<GameManager> gameManager;
  engine::Handle<FTUEManager> ftueManager;

  // Calls into parts that plug in from the scene: the booster director's
  // timer (BoosterAiSystem.ResetTimer, with the boosters) and whether the
  // HUD shows its storage-bar tutorial (unset: it does not).
  struct Hooks {
    std::function<void()> resetBoosterTimer;
    std::function<bool()> showingCapacityBarTutorial;
  } hooks;

 private:
  void Decide(float dt);
  bool FirstLevel() const;
  bool OnPlatform() const;
  float MovingSpeed() const;
  float StorageFill() const;
  bool Spawn(GameEnums::PowerUpType type);
  bool InfiniteDamageActive() const;
  bool InfiniteCapacityActive() const;
  bool FullLengthActive() const;

  engine::Handle<JoystickMovement> joystickMovement;
  engine::Connections subscriptions_;
};

}  // namespace PowerUps
}  // namespace game

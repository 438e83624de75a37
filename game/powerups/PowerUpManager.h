// Which power-ups are running, and the events that tell the harvester, the
// cutter and the HUD when one begins or ends. Permanent grants (the
// infinite-capacity and max-width packs) start their power-up for good.
// It also throws the pickups (PowerUp) that the director (PowerUpAiSystem)
// asks for out of the harvester.
#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "engine/time/Task.h"
#include "game/model/GameEnums.h"

namespace game {

class AnalyticsManager;
class GameManager;
class IAPManager;
class UIManager;

class PowerUpManager : public engine::Component {
 public:
  // Makes a pickup of one kind at a world position (a scene template).
  using PickupFactory = std::function<engine::GameObject*(engine::World&, engine::Vec3)>;

  static inline PowerUpManager* _instance = nullptr;

  static constexpr const char* fiveMinutesBooster = "five_minutes_booster";
  static constexpr const char* fiveMinutesBoosterTime = "five_minutes_booster_time";

  static inline engine::Event<> OnHarvesterWidthPowerUpBegin;
  static inline engine::Event<> OnHarvesterWidthPowerUpEnd;
  static inline engine::Event<> OnRazorBladeBegin;
  static inline engine::Event<> OnMagnetPowerupStarted;
  static inline engine::Event<> OnMagnetAfterBladeStarted;
  static inline engine::Event<> OnInfintePowerUpStarted;
  static inline engine::Event<> OnInfiniteDamagePowerUpEnded;
  static inline engine::Event<> OnInfiniteCapacityPowerUpStarted;
  static inline engine::Event<> OnInfiniteCapacityPowerUpEnded;
  static inline engine::Event<> OnPowerUpUiClosed;
  static inline engine::Event<GameEnums::PowerUpType> DestroyPowerUp;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Throws a pickup of `type` out of the harvester; none for a value
  // outside the enumeration or a kind without a template.
  engine::GameObject* SpawnPower(GameEnums::PowerUpType type);
  void OnPowerUpStarted(GameEnums::PowerUpType type);
  void EndPowerUp(GameEnums::PowerUpType type);
  // Starts the power-ups that permanent grants hold.
  void StartPowerups();
  // Whether a time-limited power-up is running (permanent ones do not count).
  bool IsAnyPowerUpEnabled() const;
  void DecideToShowMagnet();
  void StartCapacityBarTutorial();

  float GetPowerUpTime() const { return powerUpTime; }
  float GetPowerUpDisplayTime() const { return powerUpDisplayTime; }
  int GetStarterPackTime() const;

  bool IsBoundaryAhead() const { return isBoundaryAhead; }
  void SetBoundaryAhead(bool ahead) { isBoundaryAhead = ahead; }
  bool ShowMagnet() const { return showMagnet; }
  void SetShowMagnet(bool show) { showMagnet = show; }

  // Scene values.
  float powerUpDisplayTime = 10.0f;
  float powerUpTime = 30.0f;
  int StarterPackTime = 300;
  int showMagnetAfterPickables = 10;

  bool isInfiniteCapacityActive = false;
  bool isInfiniteDamageActive = false;
  bool isFullLengthActive = false;
  bool firstInfinteDamageUsed = false;

  // The pickup templates of InfiniteCapacity, InfiniteDamage,
  // FullLengthHarvester, RazorBlade and Magnet.
  PickupFactory infiniteCapacity, infiniteDamage, infiniteSize, razorBlades, magnet;
  // Pickups thrown so far, for the record.
  int pickupsSpawned = 0;

  // Handed over when the scene is wired (game/world/SceneWiring.cpp).
  engine::Handle<GameManager> gameManager;
  engine::Handle<IAPManager> iapManager;
  engine::Handle<UIManager> uiManager;
  engine::Handle<AnalyticsManager> analytics;

 private:
  engine::Task StartPowerupsSoon();
  engine::Task CapacityBarTutorialLater();
  bool PermanentCapacity() const;
  bool PermanentWidth() const;

  bool isBoundaryAhead = false;
  bool showMagnet = false;
};

}  // namespace game

// One idle factory: once unlocked it makes a unit every few seconds, stores
// it as a crate in front of the building until the storage is full, and
// catches up on the time the game was away when it initialises. Its stock is
// sold through its info panel, its quick-sell coin, or all factories at once.
// Levels (gems or a video) make it faster, dearer per unit and larger.
//
// Saved under the title: units, level, the unlocked flag and the moment the
// unit in production was begun. That moment is saved whenever production is
// accounted for (each unit, each pause, quit or focus loss, a restart), so
// that a kill at any point neither loses made units nor pays time twice.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/time/Task.h"
#include "game/factories/CrateGrid.h"
#include "game/factories/FactoryData.h"
#include "game/model/CameraSetupData.h"

namespace engine {
class Camera;
class Material;
class Text;
}  // namespace engine

namespace game {

class AbTestingManager;
class AdsManager;
class AnalyticsManager;
class CameraManager;
class CoinSpawnManager;
class EconomyManager;
class FactoryInfoPanel;
class FollowCamera;
class GameManager;
class ProductionAnimator;
class RatingManagementSystem;
class UIManager;

class FactoryController : public engine::Component {
 public:
  static constexpr float kSecondsPerCoin = 0.05f;
  static constexpr int kQuickSellMinimumUnits = 2;

  void OnDisable() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationQuit() override;

  void Initialize();
  void BindInfoPanel(FactoryInfoPanel& panel);
  void UnBindInfoPanel();
  void OnUnlocked();
  void OnUpgraded(bool usingRV);
  void OnUnitsSold();
  void OnUnitsSoldExternally();
  void OnUnlockLevelAchieved();
  // The tap on the coin above the factory.
  void OnQuickSellCoinClicked() { OnUnitsSold(); }

  bool CheckIfLocked() const { return isUnlocked() != 1; }
  bool CheckLevelNeededToUnlock() const;
  bool CheckGemsNeededToUnlock() const;
  bool CheckGemsNeededToUpgrade() const;
  bool CheckIfFactoryIsFull() const { return unitsCreated() >= currentCapacity; }
  float GetTotalPotentialEarning() const;
  float GetTimeRequiredToGetFull() const;
  void ToggleQuickSell(bool on);
  void ToggleCapcityFull(bool on);
  void EnableAnimator();

  // Saved values; every read goes to the store, every write saves.
  int unitsCreated() const;
  void SetUnitsCreated(int value);
  int Level() const;
  void SetLevel(int value);
  int isUnlocked() const;
  void SetIsUnlocked(int value);
  std::string Key(std::string_view suffix) const;

  // The next level, or null at the last one.
  const FactoryUpgrade* NextLevel() const;
  // Seconds already spent on the unit in production.
  float SecondsIntoCurrentUnit() const;
  // The figures of the current level (valid once initialised).
  FactoryFigures Figures() const {
    return {currentCapacity, currentTimePerUnit, currentPricePerUnit};
  }

  // Scene values.
  FactoryData factoryData;
  CameraSetupData unlockCameraData;
  CameraSetupData zoomedInCameraData;
  std::vector<engine::Handle<engine::GameObject>> storageCrates;
  std::vector<engine::Handle<ProductionAnimator>> animators;  // index L - 1 for level L
  engine::Handle<engine::GameObject> lockedSign;
  engine::Handle<engine::GameObject> boundaryLine;
  std::shared_ptr<engine::Material> readyToUnlockMat;
  engine::Handle<engine::Text> titleText;
  engine::Handle<engine::GameObject> crateStartPos;
  engine::Handle<engine::GameObject> crateSpawnPos;
  engine::Handle<engine::GameObject> coinsSpawnPos;
  engine::Handle<engine::GameObject> quickSellCoin;
  engine::Handle<engine::Text> capacityText;
  engine::Handle<engine::GameObject> fullCapacityIndicator;
  engine::Handle<engine::GameObject> handPointer;
  CrateGrid crateGrid;
  engine::Handle<engine::GameObject> levelFirstRenderer;
  float transparentAlpha = 0.45f;

  // Collaborators, set by the scene builder.
  engine::Handle<GameManager> gameManager;
  engine::Handle<AbTestingManager> abTesting;
  engine::Handle<EconomyManager> economy;
  engine::Handle<AnalyticsManager> analytics;
  engine::Handle<CoinSpawnManager> coinSpawner;
  engine::Handle<AdsManager> ads;
  engine::Handle<UIManager> uiEvents;
  engine::Handle<FollowCamera> followCamera;
  engine::Handle<CameraManager> cameraManager;
  // Asked after a quick sell whether the rating prompt is due.
  engine::Handle<RatingManagementSystem> rating;

  // Run-time state.
  int currentCapacity = 0;
  float currentTimePerUnit = 1.0f;
  float currentPricePerUnit = 0.0f;
  float timeSinceLastObjectCreated = 0.0f;
  float timeToCreateCurrentUnit = 1.0f;
  float extraTimeElapsed = 0.0f;
  bool isFillCrateRoutineRunning = false;
  bool isInitialized = false;
  bool shouldStartAnimatorOnNextCrate = false;
  engine::Handle<FactoryInfoPanel> factoryInfoPanel;

 private:
  void ApplyAbValues();
  void ShowOnlyModel(int level);
  void ComputeLevelFigures();
  void UpdateTimeBoundVariables();
  void PlaceStoredCrates();
  void ShowReadyLook();
  void HideLockedSign();
  void MarkFactoryReadyToUnlock();
  void StartPulse(engine::GameObject& model);
  void StopPulse();
  void StartProduction(float headStart);
  void StopProduction();
  engine::Task CratesFilling(float headStart);
  void MakeUnit();
  void LaunchCrate(int index);
  void SetCapacityText(const std::string& text, bool punch);
  std::string StockText() const;
  void FinishSale(int units, bool quickSell);
  void AfterQuickSell();
  void UpgradeFactoryToNextLevel(bool unlocking);
  void SwapModel(int from, int to);
  engine::Task UnlockShow();
  void DisableAnimators();
  void RefreshPanel();
  void SaveProductionMoment();
  void FollowHarvesterAgain();
  engine::Camera* MainCamera() const;
  engine::Vec3 ScreenPointOf(const engine::Handle<engine::GameObject>& object) const;
  int LevelExcludingBonus() const;
  void Warn(const char* missing) const;
  // Takes the price through the economy; false, with nothing taken, when the
  // balance is short or there is no economy.
  bool ChargeGems(int gems, const char* what);

  uint64_t productionTask_ = 0;
  float headStart_ = 0.0f;
  int pulseTween_ = 0;
  mutable bool warned_ = false;
};

}  // namespace game

// The harvester's cart: the items riding on it and the units they take, the
// stack they form, their sale at a selling point in coin batches, clearing at
// level end, the per-crop slow-down while cutting, and the moves into the
// shops. Calls into parts of the game that plug in later (rating prompt,
// haptics, fuel, the sale report) go through `hooks`: each is called only
// when set, and an unset query answers the value beside it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/time/Task.h"
#include "game/model/CameraSetupData.h"
#include "game/model/GameEnums.h"
#include "game/services/HapticKind.h"

namespace game {

class AbTestingManager;
class AdsManager;
class CameraManager;
class CoinSpawnManager;
class EconomyManager;
class FTUEManager;
class FollowCamera;
class PowerUpManager;
class UIManager;
class VegetableManager;

class GameManager;
class JoystickMovement;
class SmokeEmitter;
class UpgradeManager;

// A crop's hay bundle: the resource path of its object template.
struct BundleTemplateData {
  GameEnums::CropType cropType = GameEnums::CropType::Wheat;
  std::string bundleTemplate;
};

class PlayerController : public engine::Component {
 public:
  static constexpr int kHayBundleUnits = 5;
  static constexpr int kMagnetCarrotUnits = 2;
  static constexpr float kCartItemScale = 0.35f;
  static constexpr float kMagnetRiseHeight = 1.5f;
  static constexpr int kDifficultyCount = 16;

  // Capacity units one vegetable of that crop takes.
  static int VegetableUnits(GameEnums::CropType cropType);
  // The crop a harvested vegetable counts as; throws std::out_of_range
  // naming "vegetableType" for a value outside the enumeration.
  static GameEnums::CropType CropOfVegetable(GameEnums::VegetableType type);
  // Coin batch size of a sale of that total value.
  static int CoinBatchSize(int64_t cartValue);
  // Slot offset of the k-th item on a stack of that spacing and layer size.
  static engine::Vec3 SlotOffset(int k, const engine::Vec3& deltaPos, int rowCount, int colCount);

  // Raised by the steering with its moving speed / its default moving speed.
  static inline engine::Event<float> OnHarvesterSpeedChanged;
  // Raised by the HUD when the capacity bar fills.
  static inline engine::Event<> OnFullCapacityReached;
  // Raised when a sale starts and when the cart is cleared.
  static inline engine::Event<> OnCartEmptied;
  // Raised by the cutter for every cut piece.
  engine::Event<GameEnums::CropType> cropHarvested;

  // Parts built later. Each is called only when set.
  struct Hooks {
    std::function<void()> showRatingPrompt;
    std::function<void(HapticKind)> playHaptic;
    std::function<float()> fuelMultiplier;          // unset: 1
    std::function<float()> fuelProvidedPercentage;  // unset: 100
    std::function<void(int, int)> logCropsSell;     // filled, capacity
  } hooks;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Taking items in.
  void PickHayBundle(engine::GameObject* hay);
  void PickObject(engine::GameObject* vegetable, GameEnums::CropType cropType);
  void PickCarrotByMagnet(engine::GameObject* carrot, GameEnums::CropType cropType);
  // A bundle left in the field at the point.
  engine::GameObject* CreateBundle(const engine::Vec3& point, GameEnums::CropType cropType);
  // A bundle taken into the cart from the point; at (0, 0, 0) one made at
  // HaySpawnPos and left in the field.
  engine::GameObject* CreateBundle(GameEnums::CropType cropType, const engine::Vec3& point);
  engine::GameObject* CreatePickableAtPosition(const engine::Vec3& point,
                                               GameEnums::VegetableType vegetableType);
  // The template path of the crop's bundle, or null.
  const std::string* GetBundleTemplate(GameEnums::CropType cropType) const;

  // Selling.
  void ShiftHarvestToStore(engine::GameObject* anchor);
  void StopShiftToStore(engine::GameObject* anchor);
  void SellBonusCrops(std::function<void()> onDone);
  // (cart not empty, duration of the current sale).
  std::pair<bool, float> CheckIfItNeedsToEmptyHarvester() const;
  void CheckForInterstitialAd();

  // Clearing.
  void DestroyHarvest();
  void DestroyHayBundles();
  void ClearStoreItems();
  void OnLevelStart();
  void OnLevelSuccess();

  // Movement.
  // False stops the harvester first, so it does not coast while disabled.
  void ToggleMovement(bool toggle);
  void StopHarvesterMovement();
  void ResetSpeed() { isTimeForNewCallCompleted = true; }
  float GetSpeedRatio() const { return speedRatioOfHarvester; }

  // Crop difficulty.
  void SetupDifficulty();
  void UpgradeCropTier();
  void ManageHarvestedCropDifficulty(GameEnums::CropType cropType);
  // The speed factor for cutting that crop; 1 for crops that do not slow.
  float DifficultyOf(GameEnums::CropType cropType) const;
  // Bonus crops, coloured grass and untyped patches keep the default speed
  // whatever the cutting power.
  static bool SlowsTheHarvester(GameEnums::CropType cropType);

  // Shops.
  void TransitionCameraToUpgradeShop();
  void TransitionCameraToModificationShop();
  void TransitionCameraToWorkerShop();
  void ParkAtUpgradeShop();
  void ParkAtModificationShop();
  void ParkAtWorkerShop();
  void ShowUpgradePanel();
  void ShowModificationPanel();
  void ShowWorkerPanel();
  void AnimateHarvester(GameEnums::UpgradeType upgradeType);

  // Drag feedback.
  void OnDragStart();
  void OnDragEnd();

  // Queries.
  int GetCapacity() const { return trunkCapacity; }
  int GetTrunkCapacityFilled() const { return trunkCapacityFilled; }
  float GetTrunckFilledPercentage() const;
  bool IsTrunkFilled() const { return trunkCapacityFilled >= trunkCapacity; }
  const std::vector<engine::Handle<engine::GameObject>>& GetPickAblesFromHarvester() const {
    return pickablesInHarvester;
  }
  engine::GameObject* GetStorePosition() const { return storePosition.get(); }
  int GetGrassPerBundle() const { return grassPerBundle; }
  int GetFlowerPerBundle() const { return flowerPerBundle; }
  bool GetIfFirstSaleDone() const { return isFirstSaleDone; }
  float GetFuelMultiplier() const;
  float GetFuelProvidedMultiplier() const;
  bool IsSelling() const { return sellingHarvest; }
  // Read-only views for tools that watch play (the autoplay bot).
  float CartFill() const;
  int ItemsSoldSinceLevelStart() const { return pickablesDelivered; }
  int64_t CoinsEarnedBySales() const { return coinsEarnedBySales_; }
  size_t ItemsInCart() const { return pickablesInHarvester.size(); }

  // Scene settings and references.
  std::vector<BundleTemplateData> bundleTemplates;
  engine::Handle<engine::GameObject> HaySpawnPos;
  engine::Handle<engine::GameObject> HayStorePos;
  engine::Handle<SmokeEmitter> smokeParticles;
  engine::Handle<engine::GameObject> upgradeParticle;
  engine::Handle<engine::GameObject> goldCoinParticles;
  int defaultCapacity = 0;
  bool autoCollection = true;
  float distanceFromBoundary = 4.0f;
  CameraSetupData UpgradeShopCamera;
  CameraSetupData ShopCamera;
  CameraSetupData WorkerCamera;
  engine::Handle<engine::GameObject> harvesterPositionTransform;
  engine::Handle<engine::GameObject> harvesterShopPositionTransform;
  engine::Handle<engine::GameObject> harvesterWorkerShopPositionTransform;
  engine::Handle<engine::GameObject> storePosition;

  float increaseDifficultyAterTier = 10.0f;
  float increaseDifficultyWithinTier = 10.0f;
  float wheatDif = 0.6f, carrotsDif = 0.6f, pumpkinDif = 0.6f, tomatoesDif = 0.6f,
        sugarcaneDif = 0.6f, sunflowerDif = 0.6f, pineAppleDif = 0.6f, cottonDif = 0.6f,
        lettuceDif = 0.6f, tulipDif = 0.6f, aloveraDif = 0.6f, dragonFruitDif = 0.6f,
        eggPlantDif = 0.6f, raddishDif = 0.6f, pricklyPearDif = 0.6f, bellPepperDif = 0.6f;
  int grassPerBundle = 5;
  int flowerPerBundle = 2;

  // Run-time state.
  int trunkCapacity = 0;
  int trunkCapacityFilled = 0;
  float speedRatioOfHarvester = 0.0f;
  std::vector<engine::Handle<engine::GameObject>> pickables;
  std::vector<engine::Handle<engine::GameObject>> pickablesInHarvester;
  std::unordered_map<uint64_t, GameEnums::CropType> pickablesData;
  int pickablesDelivered = 0;
  bool sellingHarvest = false;
  bool isFirstSaleDone = false;
  float animationTimeForSelling = 0.0f;
  float maxAnimationSellingTime = 2.0f;
  GameEnums::CropType currentCropType = GameEnums::CropType::None;
  int spawnCoinsAfterSellingAmount = 100;
  float delay = 2.0f;
  bool isTimeForNewCallCompleted = true;
  engine::Handle<engine::GameObject> spawnItemParent;
  engine::Handle<engine::GameObject> store;

  // Handed over when the scene is wired (game/world/SceneWiring.cpp).
  engine::Handle<AbTestingManager> abTestingManager;
  engine::Handle<AdsManager> adsManager;
  engine::Handle<CameraManager> cameraManager;
  engine::Handle<CoinSpawnManager> coinSpawnManager;
  engine::Handle<EconomyManager> economyManager;
  engine::Handle<FTUEManager> ftueManager;
  engine::Handle<FollowCamera> followCamera;
  engine::Handle<GameManager> gameManager;
  engine::Handle<PowerUpManager> powerUpManager;
  engine::Handle<UIManager> uiManager;
  engine::Handle<UpgradeManager> upgradeManager;
  engine::Handle<VegetableManager> vegetableManager;

 private:
  engine::Task MoveHarvestToStore();
  engine::Task SellBonusCropsEffect(std::function<void()> onDone);
  engine::Task DestroyHarvestTask();
  engine::Task ClearStoreItemsTask();
  engine::Task BoundaryCheck();

  bool CartRefuses() const;
  bool InfiniteCapacityActive() const;
  void AddUnits(int units);
  void ReleaseUnits(int units);
  int UnitsOfCartItem(engine::GameObject& item) const;
  int64_t ValueOf(engine::GameObject& item) const;
  void RecordCrop(engine::GameObject& item, GameEnums::CropType cropType);
  void ForgetCrop(engine::GameObject& item);
  void PruneLooseItems();
  engine::GameObject* CartParent() const;
  engine::Vec3 NextSlot() const;
  void MoveObjectToHarvester(engine::GameObject& item, float scale);
  void MoveCarrotToHarvestor(engine::GameObject& item, float height, float scale);
  void TakeVegetable(engine::GameObject& item, GameEnums::CropType cropType);
  // Coins for the value sold so far that were not paid yet.
  int64_t UnpaidCoins() const;
  // Pays the unpaid coins at once (a sale cut short by a disable).
  void FlushUnpaidCoins();
  void PayCoins(int64_t coins, bool last, int64_t total);
  void ResetCapacity();
  void Park(engine::GameObject* spot);
  void TransitionCamera(const CameraSetupData& setup);
  JoystickMovement* Steering() const;
  float& DifficultyRef(int index);
  void PlayHaptic(HapticKind kind);
  void Subscribe();
  void Unsubscribe();

  engine::Handle<GameManager> gm_;
  engine::Handle<UpgradeManager> upgrades_;
  engine::Handle<JoystickMovement> steering_;
  int64_t coinsEarnedBySales_ = 0;
  // Value sold in the running sale and the coins already paid for it: each
  // payment is the coins of the whole value so far less those paid, so
  // rounding never loses a coin across batches.
  int64_t saleValue_ = 0;
  int64_t salePaid_ = 0;
  float saleFactor_ = 1.0f;
  uint64_t boundaryTask_ = 0;
  // The sale task is running; it can outlive `sellingHarvest` by the item
  // it was moving when the harvester left.
  bool saleRunning_ = false;
  bool bonusSaleRunning_ = false;
  bool subscribed_ = false;
  bool started_ = false;
};

}  // namespace game

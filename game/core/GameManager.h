// The scene's central component: the saved progress counters, the ten level
// events, the level life cycle (completed or failed, the next level slid in
// beside the platform, the harvester put back), the selling factor, the
// queries about the current level, and the routing of every screen and HUD
// element with the bundle grants. Calls into parts built later go through
// `hooks` (see GameManagerHooks.h).
#pragma once

#include <string>
#include "engine/scene/Object.h"

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Task.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManagerHooks.h"
#include "game/model/GameEnums.h"
#include "game/model/SavedKeys.h"

namespace engine {
class VirtualJoystick;
}  // namespace engine

namespace game {

// Declared only, since this header uses these types through handles, pointers and references. Code
// that calls into them includes their own headers.
class CoinSpawnManager;
class FreeGemsInShopManager;
class GemSpawnSystem;
class EconomyManager;
class ExtraSellManager;
class FactoryController;
class FTUEManager;
class HarvesterModificationManager;
class IAPManager;
class IdleFactoryManager;
class MasteryManager;
class PowerUpManager;
class UIManager;

class LevelController;
class LevelData;

// One object holds the state, while the zone triggers, level events and purchases drive it from
// outside. Progress lives in the store and outlasts the scene; the run-time fields start afresh
// with each instance. The handles can be empty, so test what get() returns before using it.
class GameManager : public engine::Component {
 public:
  // Claimed in Awake and released in OnDestroy; do not rely on it outside that span.
  static inline GameManager* Instance = nullptr;
  static constexpr float kPlatformZ = -18.0f;
  static constexpr float kHarvesterY = 0.84f;
  // Used when the saved level is not 0. The field start of a new game lies 16 units further along
  // z.
  static inline const engine::Vec3 kPlatformStart{0.0f, kHarvesterY, kPlatformZ};
  static inline const engine::Vec3 kFieldStart{0.0f, kHarvesterY, -2.0f};

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Saved progress; every read goes to the store, every write saves.
  int Level() const;
  void SetLevel(int value);
  // Its distance from Level() reflects the bonus levels passed, and GetBonusRewardAfterMultiplier
  // takes its exponent from that distance.
  int LevelNumberExcludingBonus() const;
  void SetLevelNumberExcludingBonus(int value);
  // Tier 0 uses a steeper reward growth than the later tiers; see SetLevelCashReward.
  int CropDifficultyTier() const;
  void SetCropDifficultyTier(int value);
  // Chooses between the two completion reports, then goes back to 0 at either level end.
  int RefuelAttempts() const;
  void SetRefuelAttempts(int value);
  int StarsAchieved() const;
  // Start and both level ends write 0 here.
  void SetStarsAchieved(int value);

  // Level life cycle.
  void LevelCompleted();
  // Handles OnLevelFailed. Raise the event rather than calling this directly, so that other
  // listeners hear of it too.
  void LevelFailed();
  // Not repeatable: it multiplies the saved reward in place, so call it once per level end.
  void SetLevelCashReward();
  // What a level-ending button calls after raising its level event. The
  // sequence runs on the game manager, so a button's panel that hides itself
  // at once cannot stop the next level from loading.
  void StartNextLevelThroughMap(bool moveHarvester, bool isLevelSuccess);
  engine::Task LoadNewLevel(float delay);
  void MovePlatformToRight();
  void MoveLevelToPlatfrom();
  void ResetPlayerToStartPosition();
  void EnablePlayerControl();
  void DisablePlayerControl();
  void SetCurrentLevelData(LevelData* levelData);
  engine::Task PlayConfetti();
  engine::Task DestroyHayBundles();
  void ClearCart();
  // `onDone` may run before this returns, so the caller must have its own state ready beforehand.
  void SellBonusCrops(std::function<void()> onDone);

  // Zones.
  bool HarvesterOnPlatform() const { return harvesterOnPlatform; }
  // The three zone handlers share harvesterOnPlatform and harvesterInFactoryArea, which both
  // filter repeated triggers and tell where the harvester came from. Changing either flag
  // elsewhere changes which entry is accepted next.
  void OnHarvesterEnterPlatform();
  void OnHarvesterEnterLevel();
  void OnHarvesterEnterFactoryArea();
  void CheckForFactorySpeechBubble();

  // Selling factor.
  float GetSellingFactor() const { return sellingFactor; }
  // Also starts the timer that ends the factor. Start and the packs assign the field directly,
  // because their factor is permanent and needs no timer.
  void SetSellingFactor(float value);
  // Numbers itself through latestSellingFactorTimer_, so of several overlapping runs only the
  // newest resets the factor.
  engine::Task ResetSellingFactor();

  // Queries.
  bool CheckIfLevelUnlocked() const;
  bool IsBonusLevel() const;
  // Counted from 1; 0 means there is no active list.
  int GetLevelIndexInCurrentProgression(int level) const;
  // Reads the controller's active list rather than its level count, so Awake can use it.
  int GetBonusLevelsCountBeforeLevelDevMode(int level) const;
  // Gives 0 while no level data is set.
  float GetBonusRewardAfterMultiplier() const;
  float GetCapacityBarFillAmount() const;
  float GetMasteryBarFillAmount() const;
  // Lets the rewards popup open again for a set of full factories it has already been shown for.
  void ResetFullFactoriesNames() { presviousFullFactoriesNames.clear(); }
  engine::Vec3 GetCoinPanelPosition() const;
  LevelData* GetCurrLevelData() const;
  LevelController* GetLevelController() const;
  engine::GameObject* GetPlayerController() const { return harvester.get(); }
  engine::GameObject* GetGameplayPanel() const { return gamePlayUIPanel.get(); }
  engine::GameObject* GetFactoryUnlockPanel() const { return factoryUnlockPanel.get(); }
  engine::GameObject* GetInteractablePanel() const { return interactableUiElementsCanvas.get(); }
  // Looked up in Start, so it is null before then and also when the scene has no joystick.
  engine::VirtualJoystick* GetJoystick() const;

  // Screens and HUD (GameManagerScreens.cpp).
  void ToggleUI(bool toggle);
  void ToggleGamePlayElements(bool toggle);
  void MoveMasteryBarUpwards();
  void MoveMasteryBarDownwards();
  void ShowHarvestUpgradeScreen();
  void HideHarvestUpgradeScreen();
  void ShowHarvestModificationScreen();
  void HideHarvestModificationScreen();
  void ShowWorkerShopScreen();
  void HideWorkerShopScreen();
  void ShowLockedZonePanel(GameEnums::BuildingType buildingType);
  void HideLockedZonePanel();
  void ShowMapPopupPanel();
  void HideMapPopupPanel();
  void ZoomOutCamera();
  void ZoomInCamera();
  void ShowPowerUpPanel(GameEnums::PowerUpType powerUpType);
  void HidePowerUpPanel();
  void ShowPowerUpUIButtons();
  void ShowBoosterPanel(GameEnums::BoosterType boosterType);
  void HideBoosterPanel();
  void ShowBonusLevelPanel();
  void ShowRefuelPanel();
  void ToggleSecondarySellingPanel(bool toggle, engine::GameObject* sellingPoint);
  void ToggleIAPPanel(bool toggle, GameEnums::IAPScreenMode screenMode);
  void ShowFactoryInfoPanel(FactoryController& factory);
  void HideFactoryPanel();
  void ShowFactoryUnlockPanel();
  void ShowShopUnlockPanel();
  void ShowWorkerUnlockPanel();
  void UnlockFactoryLevelAchieved();
  void UnlockShopLevelAchieved(GameEnums::BuildingType buildingType);
  void ToggleHarvesterUpgradeBadge(bool toggle);
  void StartFreeGemsTimer();
  void SpawnGemsAfterCollectingFreeGems();

  // Grants (GameManagerGrants.cpp).
  void OnCoinsFirstBundlePurchased();
  void OnCoinsSecondBundlePurchased();
  void OnCoinsThirdBundlePurchased();
  void OnCoinsFourthBundlePurchased();
  // GrantOnce calls this as well, so a first booster purchase also sets the no-ads flag.
  void OnNoAdsPurchased();
  void OnMaxWidthBoosterPurchased();
  // Shares its saved flag with the plain booster: whichever is bought first grants it, and the
  // other only confirms through its own event.
  void OnMaxWidthSpecialBundlePurchased();
  void OnInfiniteCapacityBoosterPurchased();
  void OnInfiniteCapacitySpecialBundlePurchased();
  void OnSecondarySellPurchased();
  void OnSecondarySellingSpecialBundlePurchased();
  // Leaves the gem balance alone; the gems are added when their flight plays.
  void OnGemsFreeBundlePurchased();
  void OnGemsFirstBundlePurchased();
  void OnGemsSecondBundlePurchased();
  void OnGemsThirdBundlePurchased();
  void OnGemsFourthBundlePurchased();
  void OnGemsSpecialBundlePurchased();
  void OnCoinsSpecialBundlePurchased();
  void OnVIPPackPurchased();
  void OnStarterPackPurchased();

  // Level events.
  engine::Event<> OnLevelStarted;
  // LevelCompleted listens from Start on, except while the component is disabled.
  engine::Event<> OnLevelSuccess;
  // LevelFailed listens under the same conditions.
  engine::Event<> OnLevelFailed;
  engine::Event<> triggerSecondarySelling;
  engine::Event<> clearItemsAtStore;
  engine::Event<> OnBonusLevelStarted;
  engine::Event<> OnBonusLevelEnded;
  engine::Event<> UpgradeCropDifficultyTier;
  engine::Event<> OnHarvestingCurrentLevelStarted;
  engine::Event<> OnRefuelingDone;

  // Settings: a developer override of the starting level.
  bool devMode = false;
  // Read in Awake only when devMode is set, and then written over the saved level.
  int LevelNum = 0;

  // Scene references.
  engine::Handle<LevelController> levelController;
  // Go through Factories() to read this, which logs once when it is empty.
  engine::Handle<IdleFactoryManager> idleFactoryManager;
  engine::Handle<engine::GameObject> harvester;  // the player controller's object
  engine::Handle<engine::GameObject> gamePlayUIPanel;
  engine::Handle<engine::GameObject> secondarySellingPanelUI;
  engine::Handle<engine::GameObject> mapPopupUIPanel;
  engine::Handle<engine::GameObject> powerUpUIPanel;
  engine::Handle<engine::GameObject> boosterUIPanel;
  engine::Handle<engine::GameObject> lockedZoneUiPanel;
  engine::Handle<engine::GameObject> harvestUpgradePanelUI;
  engine::Handle<engine::GameObject> iapUiPanel;
  engine::Handle<engine::GameObject> harvesterModificationUIPanel;
  engine::Handle<engine::GameObject> shopUnlockPanel;
  engine::Handle<engine::GameObject> factoryInfoPanel;
  engine::Handle<engine::GameObject> factoryUnlockPanel;
  engine::Handle<engine::GameObject> bonusLevelIntroPanel;
  engine::Handle<engine::GameObject> refuelUIPanel;
  engine::Handle<engine::RectTransform> capacityBar;
  engine::Handle<engine::RectTransform> masteryBar;
  engine::Handle<engine::RectTransform> extraSell;
  engine::Handle<engine::RectTransform> IAPExclamationMark;
  engine::Handle<engine::RectTransform> vibrationButton;
  engine::Handle<engine::RectTransform> FTUEArrow;
  engine::Handle<engine::RectTransform> IAPButton;
  engine::Handle<engine::GameObject> interactableUiElementsCanvas;
  engine::Handle<engine::RectTransform> upgradeAvailableBadge;
  engine::Handle<engine::CanvasGroup> gamePlayCanvasGroup;
  engine::Handle<GemSpawnSystem> gemSpawnSystem;
  engine::Handle<FreeGemsInShopManager> freeGemsInShopManager;

  // A hook may be unset. SellBonusCrops therefore tests before calling, and the HUD queries pass a
  // fallback value.
  GameManagerHooks hooks;

  // Run-time state.
  engine::Handle<LevelData> currLevelData;
  bool gamePaused = false;
  // Starts true so that the first crossing into the field is accepted. Start turns it off for a
  // new game, which begins in the field.
  bool harvesterOnPlatform = true;
  // Read on entering the platform to tell an arrival from the factories from one out of the field.
  bool harvesterInFactoryArea = false;
  int meshCollided = 0;
  // Both level ends set this to 0.
  int pickablesInField = 0;
  float harvesterCurrentLevelPositionX = 0.0f;
  // Kept in memory only. Start rebuilds the permanent part from the saved extra-sell flag.
  float sellingFactor = 1.0f;
  bool showingUpgradeScreen = false;
  bool isLoadingNextLevel = false;
  bool hasStartedHarvestingLevel = false;
  bool capacityBarFTUEShown = false;
  // Chosen in Start from the saved level.
  engine::Vec3 playerStartingPosition{0.0f};
  bool isLevelSuccessfull = false;
  // The names the rewards popup last opened for; empty means the next full set may open it.
  std::string presviousFullFactoriesNames;

  // Handed over when the scene is wired (game/world/SceneWiring.cpp).
  // The coins still flying to the counter belong to the level that ended.
  engine::Handle<CoinSpawnManager> coinSpawnManager;
  // Without it the extra-sell factor stays at 1 and the coin, gem and pack grants are refused.
  engine::Handle<EconomyManager> economyManager;
  // Supplies the tier and the remaining countdown that decide how long a timed factor lasts.
  engine::Handle<ExtraSellManager> extraSellManager;
  engine::Handle<FTUEManager> ftueManager;
  engine::Handle<HarvesterModificationManager> modificationManager;
  engine::Handle<IAPManager> iapManager;
  // Without it ordinary levels never count as unlocked.
  engine::Handle<MasteryManager> masteryManager;
  engine::Handle<PowerUpManager> powerUpManager;
  engine::Handle<UIManager> uiManager;

 private:
  engine::Task SpawnNextLevelThroughMap(bool moveHarvester, bool isLevelSuccess);
  void SubscribeLevelEnds();
  void PlaceHarvesterForStart();
  void ApplyTierToPrices();
  void SaveBalancesAtLevelStart();
  void RestoreBalancesAtLevelStart();
  void MoveHarvesterToPlatformThenLoad();
  void OnNewLevelInPlace();
  void ShowUnlockPanelsAfterWin();
  void LowerNonBonusCountOnce();
  // The factory group, or null with one log line when the scene has none.
  IdleFactoryManager* Factories() const;
  float ExtraSellFactor() const;
  // Equals ExtraSellFactor() once the extra sell is bought, otherwise 1.
  float PermanentSellingFactor() const;
  bool InfiniteCapacityActive() const;
  bool ShopUnlocked() const;
  bool FreeGemsTimerRunning() const;
  void ShowHudBarsAfterFullScreen();
  void ShowUnlockScreen(GameEnums::BuildingType buildingType);
  void HideHudBarsForFullScreen();
  // Writes 1 and saves at once, whatever the flag held before.
  void SetFlag(const IntKey& flag);
  // Expects both managers to be present. `done` is raised only if the gems cover the price.
  void GrantCoinBundle(int coins, int gemPrice, const IntKey& flag, engine::Event<>& done);
  void GrantGemBundle(int gems, const IntKey& flag, engine::Event<>& done);
  // `done` is raised on every call, the grant itself happens only while the flag is 0.
  void GrantOnce(const IntKey& flag, engine::Event<>& done);

  engine::Handle<engine::VirtualJoystick> joystick_;
  // Only counts up. A waiting timer keeps its own number and compares it on waking.
  int latestSellingFactorTimer_ = 0;
  // Stops OnEnable from subscribing ahead of Start.
  bool started_ = false;
  bool subscribed_ = false;
  // Mutable because the const lookup in Factories() records that it has warned.
  mutable bool factoriesWarned_ = false;
};

}  // namespace game

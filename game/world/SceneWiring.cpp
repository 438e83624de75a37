// The one place that finds collaborators: each game component is handed the
// managers it works with when it joins the scene, read here from the
// managers' single instances. A manager missing at that moment is an error,
// logged once for each kind of component and manager.
#include "game/world/SceneWiring.h"

#include <set>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "game/ads/VantorKitAdsSystem.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/bonus/PaintingHotspots.h"
#include "game/core/GameManager.h"
#include "game/core/LevelController.h"
#include "game/core/LevelData.h"
#include "game/core/NextLevelDetection.h"
#include "game/economy/EconomyManager.h"
#include "game/factories/FactoryController.h"
#include "game/factories/FactoryInfoPanel.h"
#include "game/factories/FactoryRewardMultiplierPanel.h"
#include "game/factories/FactoryUnlockPanel.h"
#include "game/factories/OfflineIncomePanel.h"
#include "game/harvester/CameraManager.h"
#include "game/harvester/CapacityMaxUiEffect.h"
#include "game/harvester/CoinSpawnManager.h"
#include "game/harvester/FollowCamera.h"
#include "game/harvester/GrassCutter.h"
#include "game/harvester/GrinderTemperatureControlSystem.h"
#include "game/harvester/JoystickMovement.h"
#include "game/harvester/MaxCapacityVisualSystem.h"
#include "game/harvester/PlayerController.h"
#include "game/harvester/SellingPointController.h"
#include "game/harvester/VegetableManager.h"
#include "game/hub/UIManager.h"
#include "game/mastery/MasteryManager.h"
#include "game/offers/AdsManager.h"
#include "game/offers/IAPManager.h"
#include "game/powerups/PowerUp.h"
#include "game/powerups/PowerUpAiSystem.h"
#include "game/powerups/PowerUpManager.h"
#include "game/powerups/PowerUpSpawner.h"
#include "game/services/AbTestingManager.h"
#include "game/skins/HarvesterModificationManager.h"
#include "game/tutorial/FTUEManager.h"
#include "game/ui/LockedZoneUiPanel.h"
#include "game/ui/MainCanvas.h"
#include "game/ui/hud/BonusLevelEndPanel.h"
#include "game/ui/hud/BonusLevelIntroPanel.h"
#include "game/ui/hud/GamePlayUIPanel.h"
#include "game/ui/hud/MapPopupUIPanel.h"
#include "game/ui/powerups/PowerUpUIPanel.h"
#include "game/ui/upgrade/HarvestUpgradePanelUI.h"
#include "game/ui/upgrade/UpgradeScreenOpener.h"
#include "game/upgrades/UpgradeManager.h"
#include "game/upgrades/UpgradeWheelTexture.h"
#include "game/upgrades/UpgradeableItem.h"

namespace game {
namespace {

// The manager's single instance, or an error (once per component kind and
// manager) naming who went without it.
template <class M>
engine::Handle<M> Need(bool report, const char* component, M* instance, const char* manager) {
  // The pointer arrives already read, because the managers name their static differently
  // (instance, Instance, _instance). With report false a null is passed over in silence, which is
  // normal while the scene is still joining; only the later check passes true.
  if (!instance && report) {
    // Need is a template, so each manager type has its own set, shared by the components that ask
    // for that manager. It lasts as long as the program: a gap logged in one scene is not logged
    // again when a later scene has the same one.
    static std::set<std::string> reported;
    // insert tells whether the key is new. If AdsManager and GameManager both lack the IAPManager,
    // the keys "AdsManager/IAPManager" and "GameManager/IAPManager" give two lines, and further
    // passes give none.
    if (reported.insert(std::string(component) + "/" + manager).second)
      engine::Log::Error(component, ": no ", manager, " in the scene when it was wired");
  }
  return engine::Handle<M>(instance);
}

// Like the other Wire functions below, this assigns its fields anew on every call instead of
// filling only the empty ones. Running it again is therefore how a component picks up a manager
// that joined after it.
void WireAnalyticsManager(AnalyticsManager& c, bool report) {
  c.economyManager = Need(report, "AnalyticsManager", EconomyManager::instance, "EconomyManager");
  c.gameManager = Need(report, "AnalyticsManager", GameManager::Instance, "GameManager");
}

void WirePaintingHotspots(PaintingHotspots& c, bool report) {
  c.coinSpawnManager =
      Need(report, "PaintingHotspots", CoinSpawnManager::instance, "CoinSpawnManager");
  c.economyManager = Need(report, "PaintingHotspots", EconomyManager::instance, "EconomyManager");
  c.gameManager = Need(report, "PaintingHotspots", GameManager::Instance, "GameManager");
}

// The GameManager needs the PowerUpManager, MasteryManager and HarvesterModificationManager, and
// each of those needs the GameManager back. No joining order can satisfy both sides in one pass,
// so whichever joins first gets its missing handle from Rewire.
void WireGameManager(GameManager& c, bool report) {
  c.coinSpawnManager = Need(report, "GameManager", CoinSpawnManager::instance, "CoinSpawnManager");
  c.economyManager = Need(report, "GameManager", EconomyManager::instance, "EconomyManager");
  c.extraSellManager = Need(report, "GameManager", ExtraSellManager::instance, "ExtraSellManager");
  c.ftueManager = Need(report, "GameManager", FTUEManager::instance, "FTUEManager");
  c.modificationManager = Need(report, "GameManager", HarvesterModificationManager::Instance,
                               "HarvesterModificationManager");
  c.iapManager = Need(report, "GameManager", IAPManager::instance, "IAPManager");
  c.masteryManager = Need(report, "GameManager", MasteryManager::instance, "MasteryManager");
  c.powerUpManager = Need(report, "GameManager", PowerUpManager::_instance, "PowerUpManager");
  c.uiManager = Need(report, "GameManager", UIManager::instance, "UIManager");
}

void WireLevelController(LevelController& c, bool report) {
  c.economyManager = Need(report, "LevelController", EconomyManager::instance, "EconomyManager");
  c.gameManager = Need(report, "LevelController", GameManager::Instance, "GameManager");
}

void WireLevelData(LevelData& c, bool report) {
  c.abTestingManager = Need(report, "LevelData", AbTestingManager::Instance, "AbTestingManager");
  c.economyManager = Need(report, "LevelData", EconomyManager::instance, "EconomyManager");
}

void WireNextLevelDetection(NextLevelDetection& c, bool report) {
  c.ftueManager = Need(report, "NextLevelDetection", FTUEManager::instance, "FTUEManager");
  c.gameManager = Need(report, "NextLevelDetection", GameManager::Instance, "GameManager");
  c.uiManager = Need(report, "NextLevelDetection", UIManager::instance, "UIManager");
}

void WireEconomyManager(EconomyManager& c, bool report) {
  c.abTestingManager =
      Need(report, "EconomyManager", AbTestingManager::Instance, "AbTestingManager");
}

void WireFactoryController(FactoryController& c, bool report) {
  c.abTesting = Need(report, "FactoryController", AbTestingManager::Instance, "AbTestingManager");
  c.ads = Need(report, "FactoryController", AdsManager::Instance, "AdsManager");
  c.analytics = Need(report, "FactoryController", AnalyticsManager::Instance, "AnalyticsManager");
  c.cameraManager = Need(report, "FactoryController", CameraManager::instance, "CameraManager");
  c.coinSpawner = Need(report, "FactoryController", CoinSpawnManager::instance, "CoinSpawnManager");
  c.economy = Need(report, "FactoryController", EconomyManager::instance, "EconomyManager");
  c.followCamera = Need(report, "FactoryController", FollowCamera::instance, "FollowCamera");
  // uiEvents is the UIManager itself under another field name, as in the unlock and reward
  // multiplier panels.
  c.uiEvents = Need(report, "FactoryController", UIManager::instance, "UIManager");
}

void WireFactoryInfoPanel(FactoryInfoPanel& c, bool report) {
  c.ads = Need(report, "FactoryInfoPanel", AdsManager::Instance, "AdsManager");
  c.analytics = Need(report, "FactoryInfoPanel", AnalyticsManager::Instance, "AnalyticsManager");
}

void WireFactoryUnlockPanel(FactoryUnlockPanel& c, bool report) {
  c.uiEvents = Need(report, "FactoryUnlockPanel", UIManager::instance, "UIManager");
}

void WireFactoryRewardMultiplierPanel(FactoryRewardMultiplierPanel& c, bool report) {
  // The name is half of the key under which Need remembers an error, so it has to differ from the
  // other kinds' names; with a shared name, one kind's missing manager would silence the same gap
  // in the other.
  const char* me = "FactoryRewardMultiplierPanel";
  c.ads = Need(report, me, AdsManager::Instance, "AdsManager");
  c.analytics = Need(report, me, AnalyticsManager::Instance, "AnalyticsManager");
  c.coinSpawner = Need(report, me, CoinSpawnManager::instance, "CoinSpawnManager");
  c.economy = Need(report, me, EconomyManager::instance, "EconomyManager");
  c.uiEvents = Need(report, me, UIManager::instance, "UIManager");
}

void WireOfflineIncomePanel(OfflineIncomePanel& c, bool report) {
  c.ads = Need(report, "OfflineIncomePanel", AdsManager::Instance, "AdsManager");
  c.analytics = Need(report, "OfflineIncomePanel", AnalyticsManager::Instance, "AnalyticsManager");
  c.coinSpawner =
      Need(report, "OfflineIncomePanel", CoinSpawnManager::instance, "CoinSpawnManager");
  c.economy = Need(report, "OfflineIncomePanel", EconomyManager::instance, "EconomyManager");
}

void WireCapacityMaxUiEffect(CapacityMaxUiEffect& c, bool report) {
  c.uiManager = Need(report, "CapacityMaxUiEffect", UIManager::instance, "UIManager");
}

void WireCoinSpawnManager(CoinSpawnManager& c, bool report) {
  c.economyManager = Need(report, "CoinSpawnManager", EconomyManager::instance, "EconomyManager");
  c.uiManager = Need(report, "CoinSpawnManager", UIManager::instance, "UIManager");
}

// Though its name does not say so, the FollowCamera is a single instance like the managers and is
// listed in IsManager, so the player, the panels and others that hold it are refreshed when it
// joins.
void WireFollowCamera(FollowCamera& c, bool report) {
  c.gameManager = Need(report, "FollowCamera", GameManager::Instance, "GameManager");
}

void WireGrassCutter(GrassCutter& c, bool report) {
  c.ftueManager = Need(report, "GrassCutter", FTUEManager::instance, "FTUEManager");
  c.gameManager = Need(report, "GrassCutter", GameManager::Instance, "GameManager");
  c.modificationManager = Need(report, "GrassCutter", HarvesterModificationManager::Instance,
                               "HarvesterModificationManager");
  c.powerUpManager = Need(report, "GrassCutter", PowerUpManager::_instance, "PowerUpManager");
  c.uiManager = Need(report, "GrassCutter", UIManager::instance, "UIManager");
  c.vegetableManager = Need(report, "GrassCutter", VegetableManager::_instance, "VegetableManager");
}

void WireGrinderTemperatureControlSystem(GrinderTemperatureControlSystem& c, bool report) {
  c.upgradeManager =
      Need(report, "GrinderTemperatureControlSystem", UpgradeManager::instance, "UpgradeManager");
}

void WireJoystickMovement(JoystickMovement& c, bool report) {
  c.gameManager = Need(report, "JoystickMovement", GameManager::Instance, "GameManager");
}

void WireMaxCapacityVisualSystem(MaxCapacityVisualSystem& c, bool report) {
  c.uiManager = Need(report, "MaxCapacityVisualSystem", UIManager::instance, "UIManager");
}

// Twelve managers are looked up, so a scene lacking them all logs twelve separate errors for this
// one kind. The component is not itself a manager: the PowerUpAiSystem finds it on its own object
// instead of through Need.
void WirePlayerController(PlayerController& c, bool report) {
  c.abTestingManager =
      Need(report, "PlayerController", AbTestingManager::Instance, "AbTestingManager");
  c.adsManager = Need(report, "PlayerController", AdsManager::Instance, "AdsManager");
  c.cameraManager = Need(report, "PlayerController", CameraManager::instance, "CameraManager");
  c.coinSpawnManager =
      Need(report, "PlayerController", CoinSpawnManager::instance, "CoinSpawnManager");
  c.economyManager = Need(report, "PlayerController", EconomyManager::instance, "EconomyManager");
  c.ftueManager = Need(report, "PlayerController", FTUEManager::instance, "FTUEManager");
  c.followCamera = Need(report, "PlayerController", FollowCamera::instance, "FollowCamera");
  c.gameManager = Need(report, "PlayerController", GameManager::Instance, "GameManager");
  c.powerUpManager = Need(report, "PlayerController", PowerUpManager::_instance, "PowerUpManager");
  c.uiManager = Need(report, "PlayerController", UIManager::instance, "UIManager");
  c.upgradeManager = Need(report, "PlayerController", UpgradeManager::instance, "UpgradeManager");
  c.vegetableManager =
      Need(report, "PlayerController", VegetableManager::_instance, "VegetableManager");
}

void WireSellingPointController(SellingPointController& c, bool report) {
  c.gameManager = Need(report, "SellingPointController", GameManager::Instance, "GameManager");
}

void WireMasteryManager(MasteryManager& c, bool report) {
  c.coinSpawnManager =
      Need(report, "MasteryManager", CoinSpawnManager::instance, "CoinSpawnManager");
  c.economyManager = Need(report, "MasteryManager", EconomyManager::instance, "EconomyManager");
  c.gameManager = Need(report, "MasteryManager", GameManager::Instance, "GameManager");
  c.uiManager = Need(report, "MasteryManager", UIManager::instance, "UIManager");
}

void WireAdsManager(AdsManager& c, bool report) {
  c.gameManager = Need(report, "AdsManager", GameManager::Instance, "GameManager");
  c.iapManager = Need(report, "AdsManager", IAPManager::instance, "IAPManager");
  // The ads system has no step of its own, but counts as a manager in IsManager; without that
  // entry, one that joined after the AdsManager would not reach this field until some other pass
  // ran.
  c.adsSystem = Need(report, "AdsManager", VantorKitAdsSystem::Instance, "VantorKitAdsSystem");
}

void WirePowerUpManager(PowerUpManager& c, bool report) {
  c.gameManager = Need(report, "PowerUpManager", GameManager::Instance, "GameManager");
  c.iapManager = Need(report, "PowerUpManager", IAPManager::instance, "IAPManager");
  c.uiManager = Need(report, "PowerUpManager", UIManager::instance, "UIManager");
  c.analytics = Need(report, "PowerUpManager", AnalyticsManager::Instance, "AnalyticsManager");
}

// A kind derived from PowerUp matches this step too and reports under the name PowerUp, so several
// derived kinds that lack the same manager share one line in the log.
void WirePowerUp(PowerUp& c, bool report) {
  c.gameManager = Need(report, "PowerUp", GameManager::Instance, "GameManager");
  c.powerUpManager = Need(report, "PowerUp", PowerUpManager::_instance, "PowerUpManager");
}

void WirePowerUpSpawner(PowerUpSpawner& c, bool report) {
  c.powerUpManager = Need(report, "PowerUpSpawner", PowerUpManager::_instance, "PowerUpManager");
}

void WirePowerUpAiSystem(PowerUps::PowerUpAiSystem& c, bool report) {
  c.gameManager = Need(report, "PowerUpAiSystem", GameManager::Instance, "GameManager");
  c.powerUpManager = Need(report, "PowerUpAiSystem", PowerUpManager::_instance, "PowerUpManager");
  c.ftueManager = Need(report, "PowerUpAiSystem", FTUEManager::instance, "FTUEManager");
  // This collaborator is a neighbour on the same object, not a single instance, so it is looked up
  // without Need and its absence is not logged. A PlayerController joining sets off no Rewire; one
  // added after this component is picked up by a later manager's pass or by the check after the
  // next update.
  c.playerController = c.gameObject().GetComponent<PlayerController>();
}

void WirePowerUpUIPanel(PowerUpUIPanel& c, bool report) {
  c.gameManager = Need(report, "PowerUpUIPanel", GameManager::Instance, "GameManager");
  c.powerUpManager = Need(report, "PowerUpUIPanel", PowerUpManager::_instance, "PowerUpManager");
  c.economy = Need(report, "PowerUpUIPanel", EconomyManager::instance, "EconomyManager");
  c.ads = Need(report, "PowerUpUIPanel", AdsManager::Instance, "AdsManager");
  c.analytics = Need(report, "PowerUpUIPanel", AnalyticsManager::Instance, "AnalyticsManager");
  c.iapManager = Need(report, "PowerUpUIPanel", IAPManager::instance, "IAPManager");
}

// The dependencies run in a ring: this manager needs the FollowCamera, the camera needs the
// GameManager, and the GameManager needs this manager. The ring can close because wiring only
// stores handles and calls nothing on the managers.
void WireHarvesterModificationManager(HarvesterModificationManager& c, bool report) {
  c.abTestingManager =
      Need(report, "HarvesterModificationManager", AbTestingManager::Instance, "AbTestingManager");
  c.cameraManager =
      Need(report, "HarvesterModificationManager", CameraManager::instance, "CameraManager");
  c.followCamera =
      Need(report, "HarvesterModificationManager", FollowCamera::instance, "FollowCamera");
  c.gameManager =
      Need(report, "HarvesterModificationManager", GameManager::Instance, "GameManager");
  c.uiManager = Need(report, "HarvesterModificationManager", UIManager::instance, "UIManager");
}

void WireFTUEManager(FTUEManager& c, bool report) {
  c.uiManager = Need(report, "FTUEManager", UIManager::instance, "UIManager");
}

void WireLockedZoneUiPanel(LockedZoneUiPanel& c, bool report) {
  c.abTestingManager =
      Need(report, "LockedZoneUiPanel", AbTestingManager::Instance, "AbTestingManager");
  c.gameManager = Need(report, "LockedZoneUiPanel", GameManager::Instance, "GameManager");
}

void WireMainCanvas(MainCanvas& c, bool report) {
  c.gameManager = Need(report, "MainCanvas", GameManager::Instance, "GameManager");
  c.uiManager = Need(report, "MainCanvas", UIManager::instance, "UIManager");
}

void WireBonusLevelEndPanel(BonusLevelEndPanel& c, bool report) {
  c.adsManager = Need(report, "BonusLevelEndPanel", AdsManager::Instance, "AdsManager");
  c.analyticsManager =
      Need(report, "BonusLevelEndPanel", AnalyticsManager::Instance, "AnalyticsManager");
  c.ftueManager = Need(report, "BonusLevelEndPanel", FTUEManager::instance, "FTUEManager");
  c.gameManager = Need(report, "BonusLevelEndPanel", GameManager::Instance, "GameManager");
  c.uiManager = Need(report, "BonusLevelEndPanel", UIManager::instance, "UIManager");
}

void WireBonusLevelIntroPanel(BonusLevelIntroPanel& c, bool report) {
  c.analyticsManager =
      Need(report, "BonusLevelIntroPanel", AnalyticsManager::Instance, "AnalyticsManager");
  c.gameManager = Need(report, "BonusLevelIntroPanel", GameManager::Instance, "GameManager");
}

// The panel is wired several times over: when it joins, again for each manager that joins after
// it, and in the check after the update. Since a pass only overwrites handles, the repeats change
// nothing once the managers are set.
void WireGamePlayUIPanel(GamePlayUIPanel& c, bool report) {
  c.adsManager = Need(report, "GamePlayUIPanel", AdsManager::Instance, "AdsManager");
  c.analyticsManager =
      Need(report, "GamePlayUIPanel", AnalyticsManager::Instance, "AnalyticsManager");
  c.cameraManager = Need(report, "GamePlayUIPanel", CameraManager::instance, "CameraManager");
  c.economyManager = Need(report, "GamePlayUIPanel", EconomyManager::instance, "EconomyManager");
  c.extraSellManager =
      Need(report, "GamePlayUIPanel", ExtraSellManager::instance, "ExtraSellManager");
  c.ftueManager = Need(report, "GamePlayUIPanel", FTUEManager::instance, "FTUEManager");
  c.followCamera = Need(report, "GamePlayUIPanel", FollowCamera::instance, "FollowCamera");
  c.gameManager = Need(report, "GamePlayUIPanel", GameManager::Instance, "GameManager");
  c.iapManager = Need(report, "GamePlayUIPanel", IAPManager::instance, "IAPManager");
  c.masteryManager = Need(report, "GamePlayUIPanel", MasteryManager::instance, "MasteryManager");
  c.powerUpManager = Need(report, "GamePlayUIPanel", PowerUpManager::_instance, "PowerUpManager");
  c.uiManager = Need(report, "GamePlayUIPanel", UIManager::instance, "UIManager");
}

void WireMapPopupUIPanel(MapPopupUIPanel& c, bool report) {
  c.adsManager = Need(report, "MapPopupUIPanel", AdsManager::Instance, "AdsManager");
  c.ftueManager = Need(report, "MapPopupUIPanel", FTUEManager::instance, "FTUEManager");
  c.gameManager = Need(report, "MapPopupUIPanel", GameManager::Instance, "GameManager");
  c.uiManager = Need(report, "MapPopupUIPanel", UIManager::instance, "UIManager");
}

void WireHarvestUpgradePanelUI(HarvestUpgradePanelUI& c, bool report) {
  c.adsManager = Need(report, "HarvestUpgradePanelUI", AdsManager::Instance, "AdsManager");
  c.analyticsManager =
      Need(report, "HarvestUpgradePanelUI", AnalyticsManager::Instance, "AnalyticsManager");
  c.economyManager =
      Need(report, "HarvestUpgradePanelUI", EconomyManager::instance, "EconomyManager");
  c.followCamera = Need(report, "HarvestUpgradePanelUI", FollowCamera::instance, "FollowCamera");
  c.gameManager = Need(report, "HarvestUpgradePanelUI", GameManager::Instance, "GameManager");
  c.upgradeManager =
      Need(report, "HarvestUpgradePanelUI", UpgradeManager::instance, "UpgradeManager");
}

void WireUpgradeScreenOpener(UpgradeScreenOpener& c, bool report) {
  c.gameManager = Need(report, "UpgradeScreenOpener", GameManager::Instance, "GameManager");
}

// Wiring goes one link deep. The EconomyManager stored here may still have an empty
// AbTestingManager at this moment; its own step fills that.
void WireUpgradeManager(UpgradeManager& c, bool report) {
  c.economyManager = Need(report, "UpgradeManager", EconomyManager::instance, "EconomyManager");
}

void WireUpgradeWheelTexture(UpgradeWheelTexture& c, bool report) {
  c.upgradeManager =
      Need(report, "UpgradeWheelTexture", UpgradeManager::instance, "UpgradeManager");
}

// The key in Need names the kind, not the object, so a scene with twenty items and no
// UpgradeManager logs one line, not twenty.
void WireUpgradeableItem(UpgradeableItem& c, bool report) {
  c.powerUpManager = Need(report, "UpgradeableItem", PowerUpManager::_instance, "PowerUpManager");
  c.upgradeManager = Need(report, "UpgradeableItem", UpgradeManager::instance, "UpgradeManager");
}

// A wiring step for one kind of component, and whether a component is of that
// kind (or derives from it).
struct Step {
  // Looks at the object's dynamic type, and is asked once for each concrete type; the answer is
  // then kept in that type's Kind.
  bool (*applies)(engine::Component&);
  SceneWiring::Wire wire;
};

// T and the Wire function are both template arguments, so the two lambdas capture nothing and turn
// into the plain function pointers that Step holds. A mismatched pair, such as StepFor<PowerUp,
// &WireFTUEManager>, does not compile, since W must take a T&.
template <class T, void (*W)(T&, bool)>
Step StepFor() {
  // The first lambda tests with a pointer cast, which gives null for another kind. The second
  // casts to a reference, which would throw std::bad_cast, so a wire may run only on components
  // that applies has accepted.
  return {[](engine::Component& c) { return dynamic_cast<T*>(&c) != nullptr; },
          [](engine::Component& c, bool report) { W(dynamic_cast<T&>(c), report); }};
}

template <class T>
bool Is(engine::Component& c) {
  return dynamic_cast<T*>(&c) != nullptr;
}

// Single-instance managers: when one joins, everyone wired so far is handed
// the managers registered now (a late manager, or the next scene's).
bool IsManager(engine::Component& c) {
  // The list has to cover the types that the Wire functions ask Need for. If a new one were left
  // out, components wired before it joined would keep an empty handle until another manager's
  // joining or their check after the update wired them again.
  return Is<AbTestingManager>(c) || Is<AdsManager>(c) || Is<AnalyticsManager>(c) ||
         Is<CameraManager>(c) || Is<CoinSpawnManager>(c) || Is<EconomyManager>(c) ||
         Is<ExtraSellManager>(c) || Is<FTUEManager>(c) || Is<FollowCamera>(c) ||
         Is<GameManager>(c) || Is<HarvesterModificationManager>(c) || Is<IAPManager>(c) ||
         Is<MasteryManager>(c) || Is<PowerUpManager>(c) || Is<UIManager>(c) ||
         Is<UpgradeManager>(c) || Is<VantorKitAdsSystem>(c) || Is<VegetableManager>(c);
}

// A component kind is wired only if it has a row here; writing a Wire function is not enough. The
// table is built on the first call and shared from then on. A class whose base also has a row
// matches both rows, and its wires then run in table order.
const std::vector<Step>& Steps() {
  static const std::vector<Step> steps{
      StepFor<AnalyticsManager, &WireAnalyticsManager>(),
      StepFor<PaintingHotspots, &WirePaintingHotspots>(),
      StepFor<GameManager, &WireGameManager>(),
      StepFor<LevelController, &WireLevelController>(),
      StepFor<LevelData, &WireLevelData>(),
      StepFor<NextLevelDetection, &WireNextLevelDetection>(),
      StepFor<EconomyManager, &WireEconomyManager>(),
      StepFor<FactoryController, &WireFactoryController>(),
      StepFor<FactoryInfoPanel, &WireFactoryInfoPanel>(),
      StepFor<FactoryUnlockPanel, &WireFactoryUnlockPanel>(),
      StepFor<FactoryRewardMultiplierPanel, &WireFactoryRewardMultiplierPanel>(),
      StepFor<OfflineIncomePanel, &WireOfflineIncomePanel>(),
      StepFor<CapacityMaxUiEffect, &WireCapacityMaxUiEffect>(),
      StepFor<CoinSpawnManager, &WireCoinSpawnManager>(),
      StepFor<FollowCamera, &WireFollowCamera>(),
      StepFor<GrassCutter, &WireGrassCutter>(),
      StepFor<GrinderTemperatureControlSystem, &WireGrinderTemperatureControlSystem>(),
      StepFor<JoystickMovement, &WireJoystickMovement>(),
      StepFor<MaxCapacityVisualSystem, &WireMaxCapacityVisualSystem>(),
      StepFor<PlayerController, &WirePlayerController>(),
      StepFor<SellingPointController, &WireSellingPointController>(),
      StepFor<MasteryManager, &WireMasteryManager>(),
      StepFor<AdsManager, &WireAdsManager>(),
      StepFor<PowerUpManager, &WirePowerUpManager>(),
      StepFor<PowerUp, &WirePowerUp>(),
      StepFor<PowerUpSpawner, &WirePowerUpSpawner>(),
      StepFor<PowerUps::PowerUpAiSystem, &WirePowerUpAiSystem>(),
      StepFor<PowerUpUIPanel, &WirePowerUpUIPanel>(),
      StepFor<HarvesterModificationManager, &WireHarvesterModificationManager>(),
      StepFor<FTUEManager, &WireFTUEManager>(),
      StepFor<LockedZoneUiPanel, &WireLockedZoneUiPanel>(),
      StepFor<MainCanvas, &WireMainCanvas>(),
      StepFor<BonusLevelEndPanel, &WireBonusLevelEndPanel>(),
      StepFor<BonusLevelIntroPanel, &WireBonusLevelIntroPanel>(),
      StepFor<GamePlayUIPanel, &WireGamePlayUIPanel>(),
      StepFor<MapPopupUIPanel, &WireMapPopupUIPanel>(),
      StepFor<HarvestUpgradePanelUI, &WireHarvestUpgradePanelUI>(),
      StepFor<UpgradeScreenOpener, &WireUpgradeScreenOpener>(),
      StepFor<UpgradeManager, &WireUpgradeManager>(),
      StepFor<UpgradeWheelTexture, &WireUpgradeWheelTexture>(),
      StepFor<UpgradeableItem, &WireUpgradeableItem>()};
  return steps;
}

}  // namespace

// Wires the newcomer quietly with whatever managers exist now, remembers it for later passes and,
// if it is a manager, hands it to those that came before. For example, a GameManager joining first
// gets an empty powerUpManager; when the PowerUpManager joins, it is wired with the GameManager,
// and Rewire then fills the gap. This needs a manager's static to be set before it is reported
// here.
void SceneWiring::OnComponentJoined(engine::Component& component) {
  // What applies to each kind of component is worked out the first time one joins.
  auto [found, fresh] = kinds_.try_emplace(std::type_index(typeid(component)));
  // typeid has looked at the object's real type, so a derived class has an entry of its own.
  // wired_ keeps pointers to these entries, so kinds_ must hold them at a fixed address while it
  // grows.
  Kind& kind = found->second;
  if (fresh) {
    // A type with no match keeps its empty list, so later components of that type cost one lookup
    // instead of a run of casts through the table.
    for (const Step& step : Steps())
      if (step.applies(component)) kind.wires.push_back(step.wire);
    // Kept apart from the wires, because some managers, such as the CameraManager and UIManager,
    // are handed out but have no step of their own.
    kind.manager = IsManager(component);
  }
  // Runs without reporting: while the scene is being built, a missing manager may be about to
  // join.
  for (Wire wire : kind.wires) wire(component, false);
  // Components with no step are not remembered, so Rewire walks only those it can change.
  if (!kind.wires.empty()) {
    wired_.push_back({component.handleAs<engine::Component>(), &kind});
    // The same entry waits here for one reporting pass after the next update, while wired_ keeps
    // it for the quiet passes until the component is destroyed.
    unchecked_.push_back(wired_.back());
  }
  // Comes last, when a new manager with a step is in wired_ itself and is wired a second time
  // along with the rest. The pass covers everyone remembered, because any of them may want this
  // manager.
  if (kind.manager) Rewire();
}

// Gives each newcomer its one reporting pass. A component added during play goes the same way: it
// is checked after the update that follows its joining. The wires run in full here, so a manager
// whose instance was set in the meantime is also stored.
void SceneWiring::OnAfterUpdate(engine::World&) {
  // By the first frame the whole scene has joined: what is missing now is missing.
  if (unchecked_.empty()) return;
  // A component may have been destroyed between joining and this check; its handle is then empty
  // and it is passed over without a report.
  for (const Wired& w : unchecked_)
    if (w.component)
      for (Wire wire : w.kind->wires) wire(*w.component, true);
  // Without this the same components would be wired again after each update; once checked, they
  // are left to Rewire.
  unchecked_.clear();
}

void SceneWiring::Rewire() {
  // Destroyed components go first, since the loop below dereferences each handle without a test.
  // They would otherwise also pile up from one scene load to the next.
  std::erase_if(wired_, [](const Wired& w) { return !w.component; });
  // Wires only look up and store handles, and must stay that way: one that made a component join
  // could append to wired_ in the middle of this walk.
  for (const Wired& w : wired_)
    for (Wire wire : w.kind->wires) wire(*w.component, false);
}

// Asking the world for the system is the whole installation; the returned value is not needed.
void InstallSceneWiring(engine::World& world) { world.system<SceneWiring>(); }

}  // namespace game

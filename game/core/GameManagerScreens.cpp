// The game manager's routing of screens and HUD elements: scale and slide
// tweens of the HUD widgets, screens shown and hidden, the camera and
// panels of other parts reached through the hooks.
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/time/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/core/LevelData.h"
#include "game/economy/EconomyManager.h"
#include "game/factories/FactoryController.h"
#include "game/factories/FactoryInfoPanel.h"
#include "game/factories/FactoryUnlockPanel.h"
#include "game/factories/IdleFactoryManager.h"
#include "game/gems/FreeGemsInShopManager.h"
#include "game/gems/GemSpawnSystem.h"
#include "game/harvester/SellingPointController.h"
#include "game/hub/LockedZoneNotice.h"
#include "game/hub/UIManager.h"
#include "game/hub/UiScreen.h"
#include "game/offers/IAPManager.h"
#include "game/offers/IAPUiPanel.h"
#include "game/offers/SecondarySellingPanelUI.h"
#include "game/offers/ShopUnlockPanel.h"
#include "game/powerups/PowerUpManager.h"
#include "game/skins/HarvesterModificationManager.h"
#include "game/tutorial/FTUEManager.h"
#include "game/util/TolvaUtils.h"

namespace game {
namespace {

using engine::Ease;
using engine::Handle;
using engine::RectTransform;
using engine::Vec2;
using engine::Vec3;

// Seconds for ScaleTo and for the mastery bar's vertical slide; the sideways slides of
// ToggleGamePlayElements use the longer kSideTweenSeconds.
constexpr float kHudTweenSeconds = 0.4f;
constexpr float kSideTweenSeconds = 1.0f;
// The three scales below are the widgets' resting sizes. ToggleUI(true) must tween back to these
// values and not to 1, or the widgets would come back larger than they were laid out.
constexpr float kCapacityBarScale = 0.75f;
constexpr float kExtraSellScale = 0.7f;
constexpr float kIAPButtonScale = 0.525f;
// Anchored y of the mastery bar: -232 is its place while the HUD is up, 200 its place while it is
// hidden. ToggleUI and the two MoveMasteryBar methods share the pair, so a change here moves the
// bar for all of them.
constexpr float kMasteryBarDownY = -232.0f;
constexpr float kMasteryBarUpY = 200.0f;
// Anchored x positions for ToggleGamePlayElements. Hiding moves the capacity bar 300 units left,
// from 100 to -200, and the extra sell button 300 units left, from 0 to -300.
constexpr float kCapacityBarInX = 100.0f;
constexpr float kCapacityBarOutX = -200.0f;
constexpr float kExtraSellInX = 0.0f;
constexpr float kExtraSellOutX = -300.0f;
constexpr float kLockedPanelSeconds = 0.35f;
// The locked-zone panel rests 1200 units below its shown place. ShowLockedZonePanel and
// HideLockedZonePanel run between the same two points in opposite directions.
const Vec2 kLockedPanelHidden{0.0f, -1200.0f};
const Vec2 kLockedPanelShown{0.0f, 0.0f};

// An element that is unassigned or already destroyed is skipped, so callers need no check of their
// own.
void SetShown(const Handle<RectTransform>& element, bool shown) {
  if (RectTransform* rt = element.get()) rt->gameObject().SetActive(shown);
}

// A screen built on UiScreen shows itself; any other screen object is switched
// on or off.
void SetScreenShown(const Handle<engine::GameObject>& screen, bool shown) {
  engine::GameObject* object = screen.get();
  if (!object) return;
  // The early return leaves the object's active flag to the screen's own Show and Hide, so the
  // flag is not also forced from here.
  if (auto* ui = object->GetComponent<UI::Base_UI::UiScreen>()) {
    shown ? ui->Show() : ui->Hide();
    return;
  }
  object->SetActive(shown);
}

void ScaleTo(const Handle<RectTransform>& element, float scale, Ease ease) {
  if (RectTransform* rt = element.get())
    engine::Tween::Of(rt->world())
        .Scale(rt->gameObject().handle(), scale, kHudTweenSeconds)
        .ease(ease);
}

// Slides one axis of the anchored position.
void SlideTo(const Handle<RectTransform>& element, int axis, float to, float seconds,
             Ease ease = Ease::Linear) {
  // Axis 0 is x and axis 1 is y. The start value comes from the getter below, not from a constant,
  // so a slide sets off from where the widget stands, even if an earlier one left it halfway.
  RectTransform* rt = element.get();
  if (!rt) return;
  // The tween outlives this call, so its lambdas capture a copy of the handle and not the
  // reference parameter.
  Handle<RectTransform> h = element;
  engine::Tween::Of(rt->world())
      .ValueTo(
          rt->gameObject().handle(), [h, axis] { return h ? h->anchoredPosition()[axis] : 0.0f; },
          to, seconds,
          [h, axis](float v) {
            // The widget may be destroyed while the tween runs. The position is read afresh on
            // each step and only one component is replaced, so a change to the other axis in the
            // meantime is kept.
            if (!h) return;
            Vec2 p = h->anchoredPosition();
            p[axis] = v;
            h->SetAnchoredPosition(p);
          })
      .ease(ease);
}

// Picks the event only after the hub is known to exist. The lambdas passed in spell out their
// return type because a plain lambda would return the event by value and would not convert to this
// function pointer.
void RaiseUi(const engine::Handle<UIManager>& hub, engine::Event<>& (*pick)(UIManager&)) {
  if (UIManager* ui = hub.get()) pick(*ui).Raise();
}

}  // namespace

// Hiding shrinks the widgets to scale 0 but leaves their objects active, so showing is mostly the
// reverse tween. MovePlatformToRight hides the HUD before the level slides in, and
// OnNewLevelInPlace brings it back, then hides it again on a bonus level.
void GameManager::ToggleUI(bool toggle) {
  if (!toggle) {
    ScaleTo(capacityBar, 0.0f, Ease::OutBack);
    ScaleTo(extraSell, 0.0f, Ease::OutBack);
    ScaleTo(IAPButton, 0.0f, Ease::OutBack);
    SlideTo(masteryBar, 1, kMasteryBarUpY, kHudTweenSeconds);
    return;
  }
  // The extra sell owned for good has no button to show.
  SetShown(extraSell, Saved<int>(world().store(), keys::kExtraSell).Get() != 1);
  // On level 1 the free gems are pointed out each time the HUD comes back, until their countdown
  // is running.
  if (Level() == 1 && !FreeGemsTimerRunning()) {
    SetShown(IAPExclamationMark, true);
    if (uiManager.get()) uiManager.get()->toggleFreeGemsAlert.Raise(true);
  }
  ScaleTo(capacityBar, kCapacityBarScale, Ease::OutBack);
  ScaleTo(extraSell, kExtraSellScale, Ease::OutBack);
  ScaleTo(IAPButton, kIAPButtonScale, Ease::OutBack);
  SlideTo(masteryBar, 1, kMasteryBarDownY, kHudTweenSeconds);
}

// Moves the side elements along x, while ToggleUI works through scale, so the two states are
// independent: a capacity bar at scale 0 stays invisible even after it has slid in.
void GameManager::ToggleGamePlayElements(bool toggle) {
  if (RectTransform* sell = extraSell.get()) {
    // Stops whatever tween still runs on the button, such as a shrink from ToggleUI(false), and
    // sets the resting scale at once. Otherwise the old tween would go on changing the scale
    // during the slide.
    engine::Tween::Of(world()).CancelAll(sell->gameObject().handle());
    sell->transform().SetLocalScale(Vec3(kExtraSellScale));
  }
  if (toggle) {
    SlideTo(capacityBar, 0, kCapacityBarInX, kSideTweenSeconds);
    SlideTo(extraSell, 0, kExtraSellInX, kSideTweenSeconds);
    RaiseUi(uiManager, [](UIManager& ui) -> engine::Event<>& { return ui.moveArrowDownwards; });
    return;
  }
  SlideTo(capacityBar, 0, kCapacityBarOutX, kSideTweenSeconds, Ease::InBack);
  SlideTo(extraSell, 0, kExtraSellOutX, kSideTweenSeconds, Ease::InBack);
  RaiseUi(uiManager, [](UIManager& ui) -> engine::Event<>& { return ui.moveArrowUpwards; });
}

void GameManager::MoveMasteryBarUpwards() {
  SlideTo(masteryBar, 1, kMasteryBarUpY, kHudTweenSeconds);
}
void GameManager::MoveMasteryBarDownwards() {
  SlideTo(masteryBar, 1, kMasteryBarDownY, kHudTweenSeconds);
}

// Without a free-gems manager the answer is false, so ToggleUI treats level 1 as having no
// countdown and shows the alert.
bool GameManager::FreeGemsTimerRunning() const {
  FreeGemsInShopManager* freeGems = freeGemsInShopManager.get();
  return freeGems && freeGems->showingTimer;
}

// Without a skin shop in the scene there is nothing locked to point out.
bool GameManager::ShopUnlocked() const {
  HarvesterModificationManager* shop = modificationManager.get();
  return !shop || shop->isShopUnlocked;
}

// False when there is no power-up manager, which lets the storage bar return after a full-screen
// panel.
bool GameManager::InfiniteCapacityActive() const {
  PowerUpManager* powerUps = powerUpManager.get();
  return powerUps && powerUps->isInfiniteCapacityActive;
}

// Switches the objects off, unlike ToggleUI, which only scales or slides them.
// ShowHudBarsAfterFullScreen is the counterpart, and scale and position are the same when they
// return.
void GameManager::HideHudBarsForFullScreen() {
  SetShown(capacityBar, false);
  SetShown(masteryBar, false);
  SetShown(vibrationButton, false);
}

void GameManager::ShowHudBarsAfterFullScreen() {
  // The storage bar stays away while the infinite-capacity power-up runs.
  SetShown(capacityBar, !InfiniteCapacityActive());
  SetShown(masteryBar, true);
  SetShown(vibrationButton, true);
}

void GameManager::ShowHarvestUpgradeScreen() {
  HideHudBarsForFullScreen();
  SetScreenShown(harvestUpgradePanelUI, true);
  showingUpgradeScreen = true;
}

// Closing also hands control back to the player; ShowHarvestUpgradeScreen itself does not touch
// player control.
void GameManager::HideHarvestUpgradeScreen() {
  SetScreenShown(harvestUpgradePanelUI, false);
  ShowHudBarsAfterFullScreen();
  EnablePlayerControl();
  showingUpgradeScreen = false;
}

void GameManager::ShowHarvestModificationScreen() {
  HideHudBarsForFullScreen();
  SetScreenShown(harvesterModificationUIPanel, true);
}

void GameManager::HideHarvestModificationScreen() {
  // While the shop is locked, the panel to close is the locked-zone notice. ShowLockedZonePanel
  // never hid the HUD bars, so this path has none to restore.
  if (!ShopUnlocked()) {
    HideLockedZonePanel();
    return;
  }
  SetScreenShown(harvesterModificationUIPanel, false);
  ShowHudBarsAfterFullScreen();
  EnablePlayerControl();
}

// Also switches off the bonus level element, whatever the level; HideWorkerShopScreen switches it
// on again only when the current level is a bonus level.
void GameManager::ShowWorkerShopScreen() {
  SetShown(capacityBar, false);
  SetShown(masteryBar, false);
  CallHook(hooks.hud.setBonusLevelElementActive, false);
  SetShown(vibrationButton, false);
  CallHook(hooks.workers.showWorkerPanel, true);
}

void GameManager::HideWorkerShopScreen() {
  SetShown(capacityBar, !InfiniteCapacityActive());
  SetShown(masteryBar, true);
  if (IsBonusLevel()) CallHook(hooks.hud.setBonusLevelElementActive, true);
  SetShown(vibrationButton, true);
  CallHook(hooks.workers.showWorkerPanel, false);
}

void GameManager::ShowLockedZonePanel(GameEnums::BuildingType buildingType) {
  engine::GameObject* panel = lockedZoneUiPanel.get();
  if (!panel) return;
  // Only the slide needs a RectTransform. A panel without one still appears, just without
  // movement.
  if (RectTransform* rt = panel->GetComponent<RectTransform>())
    StartTask(TolvaUtils::LerpRectTransformPos(rt, kLockedPanelHidden, kLockedPanelShown,
                                               kLockedPanelSeconds));
  panel->SetActive(true);
  if (auto* notice = panel->GetComponent<LockedZoneNotice>()) notice->UpdatePanel(buildingType);
  using GameEnums::AnalyticsBuildingType;
  // Analytics has its own building enum, so the type is translated here. Building types other than
  // these two show the panel but log nothing.
  if (buildingType == GameEnums::BuildingType::Shop)
    CallHook(hooks.analytics.logEnteredLockedBuilding, AnalyticsBuildingType::Shop);
  else if (buildingType == GameEnums::BuildingType::WorkerShop)
    CallHook(hooks.analytics.logEnteredLockedBuilding, AnalyticsBuildingType::WorkerShop);
}

void GameManager::HideLockedZonePanel() {
  engine::GameObject* panel = lockedZoneUiPanel.get();
  if (!panel) return;
  RectTransform* rt = panel->GetComponent<RectTransform>();
  if (!rt) {
    panel->SetActive(false);
    return;
  }
  // The panel has to stay active until the slide ends, so it is switched off in the completion
  // callback. The callback holds a handle because the panel may be gone by then.
  engine::Handle<engine::GameObject> h = panel->handle();
  StartTask(TolvaUtils::LerpRectTransformPos(rt, kLockedPanelShown, kLockedPanelHidden,
                                             kLockedPanelSeconds, [h] {
                                               if (h) h->SetActive(false);
                                             }));
}

void GameManager::ShowMapPopupPanel() {
  SetScreenShown(mapPopupUIPanel, true);
  CallHook(hooks.screens.decideMapNextLevelButton);
}

// LoadNewLevel does not come through here: it deactivates the same object directly, without the
// Hide of a UiScreen.
void GameManager::HideMapPopupPanel() { SetScreenShown(mapPopupUIPanel, false); }

void GameManager::ZoomOutCamera() {
  CallHook(hooks.camera.zoomOut);
  RectTransform* arrow = FTUEArrow.get();
  // While the tutorial arrow is visible, each zoom-out flips its direction. With harvesterInFields
  // false the arrow moves downwards and the flag becomes true; the next zoom-out moves it upwards
  // and clears the flag. Without an FTUEManager there is no flag to flip, so it moves downwards
  // each time.
  if (arrow && arrow->gameObject().activeInHierarchy()) {
    FTUEManager* ftue = ftueManager.get();
    bool inFields = ftue && ftue->harvesterInFields;
    if (inFields)
      RaiseUi(uiManager, [](UIManager& ui) -> engine::Event<>& { return ui.moveArrowUpwards; });
    else
      RaiseUi(uiManager, [](UIManager& ui) -> engine::Event<>& { return ui.moveArrowDownwards; });
    if (ftue) ftue->harvesterInFields = !inFields;
  }
  if (uiManager.get()) uiManager.get()->animateExtraSellButton.Raise(true);
}

void GameManager::ZoomInCamera() { CallHook(hooks.camera.zoomIn); }

void GameManager::ShowPowerUpPanel(GameEnums::PowerUpType powerUpType) {
  CallHook(hooks.powerUps.showPowerUpPanel, powerUpType);
}
void GameManager::HidePowerUpPanel() { CallHook(hooks.powerUps.hidePowerUpPanel); }
void GameManager::ShowPowerUpUIButtons() { CallHook(hooks.powerUps.moveButtonsOnScreen); }
void GameManager::ShowBoosterPanel(GameEnums::BoosterType boosterType) {
  CallHook(hooks.powerUps.showBoosterPanel, boosterType);
}
void GameManager::HideBoosterPanel() { CallHook(hooks.powerUps.hideBoosterPanel); }

void GameManager::ShowBonusLevelPanel() {
  SetScreenShown(bonusLevelIntroPanel, true);
  CallHook(hooks.powerUps.moveButtonsOffScreen);
}

void GameManager::ShowRefuelPanel() { SetScreenShown(refuelUIPanel, true); }

void GameManager::ToggleSecondarySellingPanel(bool toggle, engine::GameObject* sellingPoint) {
  engine::GameObject* screen = secondarySellingPanelUI.get();
  // Without the panel component the object is only shown or hidden, with no zone flag, button
  // state or analytics.
  auto* panel = screen ? screen->GetComponent<SecondarySellingPanelUI>() : nullptr;
  if (!panel) {
    SetScreenShown(secondarySellingPanelUI, toggle);
    return;
  }
  panel->inSecondarySellingZone = toggle;
  if (!toggle) {
    panel->HidePanel();
    return;
  }
  // The controller is null when no selling point is passed or it lacks the component, and that
  // null is handed on to both panel calls.
  auto* controller = sellingPoint ? sellingPoint->GetComponent<SellingPointController>() : nullptr;
  panel->ShowPanel(controller);
  panel->DecideButtonState(controller);
  CallHook(hooks.analytics.logSecondarySellingEntered);
}

void GameManager::ToggleIAPPanel(bool toggle, GameEnums::IAPScreenMode screenMode) {
  EconomyManager* economy = economyManager.get();
  engine::CanvasGroup* group = gamePlayCanvasGroup.get();
  if (toggle) {
    SetScreenShown(iapUiPanel, true);
    if (engine::GameObject* screen = iapUiPanel.get())
      if (auto* shop = screen->GetComponent<IAPUiPanel>()) shop->UpdatePanelState(screenMode);
    // Alpha 0 hides the gameplay HUD, and the other two settings stop it from taking input under
    // the shop. Closing must restore all three, or the HUD would stay invisible or dead to touch.
    if (group) {
      group->SetInteractable(false);
      group->SetAlpha(0.0f);
      group->SetBlocksRaycasts(false);
    }
    if (economy) {
      // Nothing is held between visits; anything that is gets paid, not
      // dropped.
      if (economy->coinsForIAPSession != 0) economy->CreditBundleCoins();
      economy->gemsForIAPSession = 0;
    }
    CallHook(hooks.analytics.logIAPUiButtonClicked);
    return;
  }
  SetScreenShown(iapUiPanel, false);
  if (group) {
    group->SetInteractable(true);
    group->SetAlpha(1.0f);
    group->SetBlocksRaycasts(true);
  }
  // Bought with gems, so kept if the level later fails; credited once, so
  // closing the screen again does not pay the visit twice.
  if (economy) economy->CreditBundleCoins();
  CallHook(hooks.analytics.logIAPUiPanelExitButtonClicked);
}

void GameManager::ShowFactoryInfoPanel(FactoryController& factory) {
  // A locked factory only shows its information, so the harvester is stopped for unlocked ones
  // alone. The side elements slide out in both cases, and HideFactoryPanel does not itself slide
  // them back.
  if (!factory.CheckIfLocked()) CallHook(hooks.player.stopHarvester);
  ToggleGamePlayElements(false);
  FactoryInfoPanel* panel =
      factoryInfoPanel ? factoryInfoPanel->GetComponent<FactoryInfoPanel>() : nullptr;
  if (panel)
    panel->ShowFactoryData(factory);
  else
    SetScreenShown(factoryInfoPanel, true);
}

void GameManager::HideFactoryPanel() {
  FactoryInfoPanel* panel =
      factoryInfoPanel ? factoryInfoPanel->GetComponent<FactoryInfoPanel>() : nullptr;
  if (panel)
    panel->Hide();
  else
    SetScreenShown(factoryInfoPanel, false);
}

void GameManager::ShowFactoryUnlockPanel() {
  IdleFactoryManager* factories = Factories();
  // The lookup uses the level number without bonus levels, the same number
  // ShowUnlockPanelsAfterWin checks before calling this. If the factory or the panel component is
  // missing, the object is shown without factory data.
  FactoryController* factory =
      factories ? factories->GetNewUnlockedFactory(LevelNumberExcludingBonus()) : nullptr;
  FactoryUnlockPanel* panel =
      factoryUnlockPanel ? factoryUnlockPanel->GetComponent<FactoryUnlockPanel>() : nullptr;
  if (factory && panel)
    panel->Show(factory->factoryData);
  else
    SetScreenShown(factoryUnlockPanel, true);
}

// One panel object serves both the skin shop and the worker shop; the building type tells it which
// one to present.
void GameManager::ShowUnlockScreen(GameEnums::BuildingType buildingType) {
  engine::GameObject* screen = shopUnlockPanel.get();
  auto* unlock = screen ? screen->GetComponent<ShopUnlockPanel>() : nullptr;
  if (unlock)
    unlock->Show(buildingType);
  else
    SetScreenShown(shopUnlockPanel, true);
}

void GameManager::ShowShopUnlockPanel() { ShowUnlockScreen(GameEnums::BuildingType::Shop); }

void GameManager::ShowWorkerUnlockPanel() { ShowUnlockScreen(GameEnums::BuildingType::WorkerShop); }

// Does nothing when no factory is newly unlocked at the current level number, so it can be called
// after any level.
void GameManager::UnlockFactoryLevelAchieved() {
  IdleFactoryManager* factories = Factories();
  if (FactoryController* factory =
          factories ? factories->GetNewUnlockedFactory(LevelNumberExcludingBonus()) : nullptr)
    factory->OnUnlockLevelAchieved();
}

// The worker shop is reached through a hook and the skin shop through its manager; other building
// types are ignored.
void GameManager::UnlockShopLevelAchieved(GameEnums::BuildingType buildingType) {
  if (buildingType == GameEnums::BuildingType::WorkerShop)
    CallHook(hooks.workers.unlockLevelAchieved);
  if (buildingType == GameEnums::BuildingType::Shop)
    if (HarvesterModificationManager* shop = modificationManager.get())
      shop->OnUnlockLevelAchieved();
}

void GameManager::ToggleHarvesterUpgradeBadge(bool toggle) {
  SetShown(upgradeAvailableBadge, toggle);
}

// The countdown and the flight run on their own managers, which settle
// them when they stop.
void GameManager::StartFreeGemsTimer() {
  if (FreeGemsInShopManager* freeGems = freeGemsInShopManager.get()) freeGems->StartTimer();
}

void GameManager::SpawnGemsAfterCollectingFreeGems() {
  // The size of the bundle is read from the IAP manager, so without one there is no amount to
  // spawn and the call ends silently. A missing GemSpawnSystem is logged as an error instead.
  IAPManager* iap = iapManager.get();
  if (!iap) return;
  if (GemSpawnSystem* gems = gemSpawnSystem.get())
    gems->StartSpawnGems(iap->rewardForFreeGemBundle, Vec3(0.0f));
  else
    engine::Log::Error("GameManager: no GemSpawnSystem; the free gem bundle cannot fly in");
}

}  // namespace game

// The game manager's calls into parts of the game that plug in later (player
// controller, camera, water, power-ups, HUD, workers, skins,
// analytics). Each member is
// named after the call it stands for; the game manager calls it only when it
// is set, and a query that is not set answers with the value given beside it.
// Each of those parts fills its own group in one place when it is built.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/time/Task.h"
#include "game/model/GameEnums.h"

namespace engine {
class GameObject;
}

namespace game {

struct GameManagerHooks {
  struct Player {
    std::function<void(bool)> toggleMovement;
    std::function<void()> shiftHarvestToStore;
    // The second value of CheckIfItNeedsToEmptyHarvester (unset: 0 s).
    std::function<float()> sellingAnimationTime;
    std::function<void()> clearCart;
    std::function<void(std::function<void()>)> sellBonusCrops;
    std::function<void()> destroyHayBundles;
    std::function<void()> stopHarvester;
  } player;

  struct Camera {
    std::function<void()> zoomIn;
    std::function<void()> zoomOut;
    std::function<void()> factoriesZoomOut;
    std::function<void()> setInitialZoom;
    std::function<void()> focusHarvesterInLevel;
  } camera;

  struct Water {
    std::function<void()> darken;
    std::function<void()> lighten;
  } water;

  struct Effects {
    std::function<void()> playConfetti;
  } effects;

  struct PowerUps {
    std::function<void()> moveButtonsOffScreen;
    std::function<void()> moveButtonsOnScreen;
    std::function<void(GameEnums::PowerUpType)> showPowerUpPanel;
    std::function<void()> hidePowerUpPanel;
    std::function<void()> showFiveMinutePowerUpButton;
    std::function<void(GameEnums::BoosterType)> showBoosterPanel;
    std::function<void()> hideBoosterPanel;
  } powerUps;

  struct Hud {
    std::function<void()> shrinkFloatingCoinText;
    std::function<void(const std::string&)> showFactorySpeechBubble;
    std::function<void()> hideFactorySpeechBubble;
    std::function<void()> showRewardMultiplierButton;
    std::function<void()> hideRewardMultiplierButton;
    std::function<void(bool)> setBonusLevelElementActive;
    std::function<float()> capacityBarFillAmount;  // unset: 0
    std::function<float()> masteryBarFillAmount;   // unset: 0
    std::function<engine::Vec3()> coinPanelPosition;
    std::function<float()> bonusTimeRemaining;  // unset: the bonus level is not over
  } hud;

  struct Workers {
    std::function<bool(int)> workerUnlocksAt;  // unset: false
    std::function<void(bool)> showWorkerPanel;
    std::function<void()> resetWorkersToDefaultPositions;
    std::function<void()> unlockLevelAchieved;
  } workers;

  struct Skins {
    std::function<void(GameEnums::SkinType)> giveSkin;
    std::function<void(GameEnums::AccessoryType)> giveAccessory;
  } skins;

  struct Analytics {
    std::function<void()> logLevelCompleteWithRefuel;
    std::function<void()> logLevelCompleteWithoutRefuel;
    std::function<void(const std::string&)> logFactoryFullPopupStarted;
    std::function<void(GameEnums::AnalyticsBuildingType)> logEnteredLockedBuilding;
    std::function<void()> logSecondarySellingEntered;
    std::function<void()> logIAPUiButtonClicked;
    std::function<void()> logIAPUiPanelExitButtonClicked;
  } analytics;

  struct Screens {
    std::function<void()> decideMapNextLevelButton;
  } screens;
};

// Calls `fn` when it is set.
template <class Fn, class... Args>
void CallHook(const Fn& fn, Args&&... args) {
  if (fn) fn(std::forward<Args>(args)...);
}

// What `fn` answers, or `fallback` when it is not set.
template <class R, class Fn, class... Args>
R AskHook(const Fn& fn, R fallback, Args&&... args) {
  return fn ? fn(std::forward<Args>(args)...) : fallback;
}

}  // namespace game

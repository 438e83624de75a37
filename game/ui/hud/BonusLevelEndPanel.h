// Shown when a bonus level's time is up: on to the next level (the bonus
// crops are sold first), or keep harvesting without a time limit for a
// rewarded video. The panel is child-based, so it keeps listening and its
// delayed steps keep running while its content is hidden.
#pragma once

#include <functional>
#include <string>
#include "engine/scene/Connection.h"
#include "engine/scene/Object.h"

#include "game/hub/UiScreen.h"

namespace game {

class AdsManager;
class AnalyticsManager;
class FTUEManager;
class GameManager;
class UIManager;

class BonusLevelEndPanel : public UI::Base_UI::UiScreen {
 public:
  static constexpr float kPlaceOnPlatformDelay = 1.0f;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  using UiScreen::Show;
  void Show() override;
  void OnNextLevelButtonClicked();
  void OnClearLevelClicked();
  void OnRVStarted();
  void OnRvCompleted();
  void PlacePlayerOnPlatform();

  // The panel holds the player's control while it is up.
  bool IsShowing() const { return showing_; }

  struct Hooks {
    std::function<void()> stopWorkersFromHarvesting;
  } hooks;

  // Handed over when the scene is wired (game/world/SceneWiring.cpp).
  engine::Handle<AdsManager> adsManager;
  engine::Handle<AnalyticsManager> analyticsManager;
  engine::Handle<FTUEManager> ftueManager;
  engine::Handle<GameManager> gameManager;
  engine::Handle<UIManager> uiManager;

 private:
  std::string Placement() const;
  void StopWorkers();
  void OnBonusCropsSold();

  bool showing_ = false;
  bool leaving_ = false;
  engine::Connections subscriptions_;  // ended when it goes
};

}  // namespace game

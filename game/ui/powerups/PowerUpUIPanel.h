// The player's side of the power-ups: the offer that slides up when a
// pickup lands (free the first time, later for a rewarded video or gems),
// the side buttons of the three lasting power-ups, each of which turns into
// its countdown while the power-up runs and can be pressed again to renew
// it for a video, and the five-minute boosters, which run all three on one
// countdown that survives pauses and restarts. The countdowns end the
// power-ups. They run on the panel's clock, which stands still while the
// game is paused, and carry on from one level to the next.
#pragma once

#include <array>
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Connection.h"
#include "engine/scene/Object.h"
#include "game/model/GameEnums.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class AdsManager;
class AnalyticsManager;
class EconomyManager;
class GameManager;
class IAPManager;
class PowerUpManager;

class PowerUpUIPanel : public engine::Component {
 public:
  using Type = GameEnums::PowerUpType;

  // One lasting power-up's side button and the countdown that replaces it.
  struct SideButton {
    engine::Handle<engine::Button> button;
    engine::Handle<engine::GameObject> timerObject;
    engine::Handle<engine::Text> timerText;
    engine::Handle<engine::GameObject> rvIcon;  // none for infinite power
  };

  // Anchored x of a side button or timer: shown, timer shown, off screen.
  static constexpr float kShownX = 0.0f;
  static constexpr float kTimerShownX = 2.0f;
  static constexpr float kHiddenX = 300.0f;
  static constexpr float kPanelHiddenY = -1200.0f;

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  // Called through the game manager.
  void ShowPanel(Type type);
  void HidePanel();
  void MoveButtonsToScreen();
  void MoveButtonsAwayFromScreen();
  void ShowFiveMinutesButton();
  void CheckForInfiniteBoosters();

  // Buttons.
  void OnGetButtonPressed();
  void OnRvActivatePressed();
  void DeductGemButtonClicked();
  void OnCloseButtonPressed();
  void OnCapacityButtonClicked();
  void OnDamageButtonClicked();
  void OnWidthButtonClicked();
  void OnFiveMinutesBoosterButtonClicked();

  void AnimateUI();
  void StartCapacityButtonAnimation();
  void StartDamageButtonAnimation();
  void StartWidthButtonAnimation();
  void StartCapacityBarAnimation();
  void HideInfiniteCapacityButton();
  void HideMaxWidthButton();
  void StartFiveMinuteBoosters();
  void RewardedVideoStarted();
  void RewardedVideoCompleted();
  // A video that failed to show or closed before its reward.
  void RewardedVideoNotWatched();

  // The countdowns: a power-up's own time, or the five-minute boosters'.
  void StartTimer(Type type);
  void FiveMinutesTimer(Type type);
  void StopCountdowns();

  // What is shown, for the bot and the tests.
  bool IsPanelShown() const { return offerOpen_; }
  bool IsPaidOffer() const { return paidOffer_; }
  bool CountdownRunning(Type type) const;
  bool FiveMinutesRunning() const;
  int CountdownSeconds(Type type) const;
  bool VideoPending() const { return videoPending_; }

  // Widgets, set by the scene builder.
  std::array<SideButton, 3> sideButtons;  // by type: capacity, power, width
  engine::Handle<engine::GameObject> infinityBar, capacityBar, shineUI;
  engine::Handle<engine::RectTransform> fiveMinutesBoosterButton;
  engine::Handle<engine::RectTransform> panel;
  engine::Handle<engine::Text> powerUpIcon, powerUpName, powerUpDescription;
  engine::Handle<engine::GameObject> getButton, RvButton, gemButton;
  engine::Handle<engine::Text> gemsRequiredToActivatePowerUp;
  engine::Handle<engine::Text> rechargedText;

  // Settings.
  float timerMaxScale = 1.25f;
  float timerMinScale = 1.0f;
  float timerPoppingSpeed = 0.02f;
  engine::Vec4 defaultTimerColor{1.0f};

  Type currentPowerUpType = Type::InfiniteCapacity;
  float timePassed = 0.0f;
  int gemsToBeDeducted = 0;
  int fiveMinuteTimer = 0;
  bool rewardedVideoStarted = false;

  // Handed over when the scene is wired (game/world/SceneWiring.cpp).
  engine::Handle<GameManager> gameManager;
  engine::Handle<PowerUpManager> powerUpManager;
  engine::Handle<EconomyManager> economy;
  engine::Handle<AdsManager> ads;
  engine::Handle<AnalyticsManager> analytics;
  engine::Handle<IAPManager> iapManager;

  // Power-ups activated through the panel, and videos that paid, for the record.
  int activations = 0;

 private:
  struct Countdown {
    bool running = false;
    bool fiveMinutes = false;
    int time = 0;
    float lastTick = 0.0f;
    bool growing = true;
  };

  void OfferLooks(Type type);
  bool PaidOffer(Type type) const;
  int GemPrice(Type type) const;
  void StartSideButton(Type type, bool capacityBar);
  void RequestVideo(Type type, bool removePickup);
  void Tick(Type type, Countdown& countdown);
  void WriteTimer(Type type, const Countdown& countdown);
  void Pulse(Type type, Countdown& countdown);
  void EndCountdown(Type type, Countdown& countdown);
  void RestoreCapacityBar();
  void ShowRecharged();
  void SlideX(engine::GameObject* target, float x, float seconds, bool hideAfter = false);
  void BeginCountdown(Type type, int seconds, bool fiveMinutes);
  bool FiveMinutesState(int state) const;
  bool OnPlatform() const;
  int LevelNow() const;
  bool PermanentCapacity() const;
  bool PermanentWidth() const;
  bool Met(Type type) const;
  void SetMet(Type type);
  void SaveFiveMinutes();
  int StoredFiveMinutes() const;
  void LogBoosterUsed(Type type, GameEnums::AnalyticsUsageType usage);

  std::array<Countdown, 3> countdowns_;
  bool offerOpen_ = false;
  int hideTween_ = 0;
  bool paidOffer_ = false;
  bool videoPending_ = false;
  int videoRequest_ = 0;
  bool videoPaid_ = true;
  Type videoType_ = Type::InfiniteCapacity;
  engine::Connections subscriptions_;
};

}  // namespace game

// The overlay the player sees while driving: coin and gem counters, the
// storage bar, the mastery bar with its three stars, the extra-sell button
// with its countdown, the shop alert, the factory bubble, the reward
// multiplier button and, on bonus levels, the bonus bar and countdown. It
// also runs the guidance tied to these widgets: the pointer arrow, the
// storage-bar and worker tutorials and the camera tour to the level map.
//
// The panel owns no game state: it listens to the managers' events and
// changes widgets; a few buttons and the bonus timer feed back into the game.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Connection.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/time/Task.h"
#include "game/model/CameraSetupData.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
class VirtualJoystick;
}  // namespace engine

namespace game {

class AdsManager;
class AnalyticsManager;
class CameraManager;
class EconomyManager;
class ExtraSellManager;
class FTUEManager;
class FollowCamera;
class IAPManager;
class MasteryManager;
class PowerUpManager;
class UIManager;

class GameManager;
class PlayerController;

// How a widget drawn by the panel looks: a sprite and its tint.
struct SpriteLook {
  std::string sprite = "circle";
  engine::Vec4 color{1.0f};
};

class GamePlayUIPanel : public engine::Component {
 public:
  static constexpr float kFirstStarFill = 0.58f;
  static constexpr float kSecondStarFill = 0.8f;
  static constexpr float kThirdStarFill = 1.0f;
  // Mastery reported at level end: three stars from this fill on.
  static constexpr double kThreeStarReport = 0.97;
  static constexpr float kCapacityTutorialFill = 0.8f;
  static constexpr float kExtraSellScale = 0.7f;
  static constexpr float kMasteryBarDownY = -232.0f;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

  // Counters.
  static std::string FormatCoins(int coins);
  // Whole seconds as minutes:seconds, e.g. 245 -> "04:05".
  static std::string FormatCountdown(float seconds);
  void UpdateCoinsBar(int coins);
  void UpdateGemsBar(int gems);

  void ResetChecks();

  // Storage bar.
  void FillProgressBar(float threshold);
  void ReduceCapacityBar(float threshold);
  void ResetProgressBar();
  void RemoveFullCapacityAnimation();

  // Mastery bar and stars.
  void FillCapacityBar(float threshold);
  void ResetCapacitysBar();
  void UpdateFirstStar();
  void UpdateSecondStar();
  void UpdateThirdStar();

  // Extra sell.
  void ExtraSellButton();
  void RewardedVideoStarted();
  void RewardedVideoCompleted();
  void UpdateTimeOnSellButton(int index);
  void ResetButtonForTimer();
  void EnableExtraSellButton();
  void PulseExtraSellButton(bool toggle);
  void HideExtraSellButton();

  // Bonus level.
  void BonusLevelStarted();
  void OnHarvestingStarted();

  // Tutorials.
  void ShowCapacityBarTutorial();
  void HideCapacityBarTutorial();
  void ShowWorkerFTUE();
  void OnCameraZoomedOnworker();
  void HideWorkerTutorial();
  void ShowNextLevelTransition();
  void ToggleFTUE(bool toggle);

  // Small widgets.
  void ToggleIAPAlert(bool toggle);
  void ToggleFactoriesInfo(bool toggle, const std::string& info);
  void ToggleRewardMultiplierButton(bool toggle);
  void EnableFadingAnimation(int amount);
  void ScaleDownFloatingCoinText();
  void ToggleInteractability(bool toggle);

  // Buttons.
  void IAPButtonClicked();
  void ShowReawardMultiplierPopup();

  // Queries.
  engine::Vec3 GetCoinPanelPsotion() const;
  bool CheckIfTimeForLevelIsUp() const { return remainingTimeInBonusLevel <= 0; }
  float GetCapacityBarFillAmount() const;
  float GetMasteryFillAmount() const;
  bool IsFirstStartAcheived() const { return firstStarAchieved; }
  bool IsCapacityBarTutorialActive() const { return showingCapacityBarFTUE; }
  engine::GameObject* GetBonusMasteryUI() const { return bonusLevelUI.get(); }
  bool IsWorkerTutorialActive() const { return showingWorkerFTUE_; }

  // Widgets, set by the scene.
  engine::Handle<engine::VirtualJoystick> joystick;
  engine::Handle<engine::Image> background;
  engine::Handle<engine::RectTransform> capacityBase;
  engine::Handle<engine::Image> capacityProgress;
  engine::Handle<engine::Text> capacityText;
  engine::Handle<engine::Text> fullText;
  engine::Handle<engine::RectTransform> masteryBar;
  engine::Handle<engine::Image> masteryProgress;
  engine::Handle<engine::Image> firstStar, secondStar, thirdStar;
  SpriteLook enabledStar{"circle", {1.0f, 0.82f, 0.1f, 1.0f}};
  SpriteLook disabledStar{"circle", {0.35f, 0.35f, 0.35f, 1.0f}};
  engine::Handle<engine::GameObject> levelIcon, coinIcon, gemIcon;
  engine::Handle<engine::Text> coinsBar, gemsBar;
  engine::Handle<engine::RectTransform> extraSell;
  engine::Handle<engine::Button> extraSellButton;
  engine::Handle<engine::Text> extraSellTimeText, extraSellValueSet;
  engine::Handle<engine::GameObject> rvIcon, timePanel;
  engine::Handle<engine::Text> timer;
  engine::Handle<engine::Text> floatingCoinText;
  engine::Handle<engine::GameObject> iapAlert;
  engine::Handle<engine::RectTransform> freeGemsToolTip;
  engine::Handle<engine::RectTransform> factorySpeechBubble;
  engine::Handle<engine::Text> factoryInfoText;
  engine::Handle<engine::RectTransform> rewardMultiplierBtn;
  engine::Handle<engine::GameObject> bonusLevelUI;
  engine::Handle<engine::Image> bonusMasteryProgress;
  engine::Handle<engine::Text> bonusMasteryText;
  engine::Handle<engine::GameObject> timerBase;
  engine::Handle<engine::Image> timerBarFG;
  engine::Handle<engine::Text> timerText;
  SpriteLook orangeTimerFill{"bar", {1.0f, 0.6f, 0.1f, 1.0f}};
  SpriteLook redTimerFill{"bar", {0.9f, 0.15f, 0.1f, 1.0f}};
  engine::Handle<engine::RectTransform> FTUEArrow;
  engine::Handle<engine::GameObject> capacityBarTutorial;
  engine::Handle<engine::RectTransform> circleImage, speechBubbleCapacity;
  engine::Handle<engine::GameObject> workerTutorial;
  engine::Handle<engine::RectTransform> workerCircleImage, speechBubbleWorker;
  engine::Handle<engine::CanvasGroup> popup;
  SpriteLook levelIconTemplate{"circle", {0.3f, 0.7f, 1.0f, 1.0f}};
  engine::Vec2 levelIconSize{90.0f, 90.0f};
  engine::Handle<engine::RectTransform> parentForNextLevelIcon;
  CameraSetupData mapCameraData;
  CameraSetupData workerCameraData;
  // A screen that holds the player's control until it closes (the bonus
  // level's end panel); a touch release must not hand it back meanwhile.
  std::function<bool()> controlHeldElsewhere;

  // State.
  bool firstStarAchieved = false;
  bool secondStarAchieved = false;
  bool thirdStarAchieved = false;
  int capacityFullAnimationId = 0;
  bool showingTimer = false;
  bool showingNextLevelFTUE = false;
  bool showingCapacityBarFTUE = false;
  engine::Vec2 extraSellButtonDefaultPosition{0.0f};
  int remainingTimeInBonusLevel = 0;

  // Handed over when the scene is wired (game/world/SceneWiring.cpp).
  engine::Handle<AdsManager> adsManager;
  engine::Handle<AnalyticsManager> analyticsManager;
  engine::Handle<CameraManager> cameraManager;
  engine::Handle<EconomyManager> economyManager;
  engine::Handle<ExtraSellManager> extraSellManager;
  engine::Handle<FTUEManager> ftueManager;
  engine::Handle<FollowCamera> followCamera;
  engine::Handle<GameManager> gameManager;
  engine::Handle<IAPManager> iapManager;
  engine::Handle<MasteryManager> masteryManager;
  engine::Handle<PowerUpManager> powerUpManager;
  engine::Handle<UIManager> uiManager;

 private:
  struct PendingVideo {
    bool active = false;
    int previousState = 0;  // the tier before the press
    int tier = 0;           // the tier the video pays for
    bool countdownWasRunning = false;
    bool rolledBack = false;  // ended without its reward; the tier was given back
  };

  void Subscribe();
  void Unsubscribe();
  float Blend(float current, float threshold) const;
  void ApplyStorageLabel(float threshold, bool always);
  void StartFullPulse();
  void ReachStar(bool& flag, int stars, int which);
  void SetStarLook(engine::Image* star, const SpriteLook& look);
  void ResetStars();
  void FlyLevelIcon();
  int BonusTotal() const;
  void OnVideoEndedWithoutReward();
  void StartCountdown(float addSeconds);
  void StopCountdown();
  void SetExtraSellPressable(bool on);
  void HideBonusTimerSoon();
  void StopBonusTimer();
  bool MovementMayResume() const;
  PlayerController* Player() const;
  void SetJoystickShown(bool shown);

  engine::Task ShopPointer(float delay);
  engine::Task NewLevelPopup();
  engine::Task Countdown();
  engine::Task BonusTimer();
  engine::Task TutorialCircle(engine::Handle<engine::RectTransform> circle,
                              engine::Handle<engine::RectTransform> bubble,
                              void (GamePlayUIPanel::*done)());
  engine::Task MapTour();
  engine::Task IapTooltip(float delay);

  engine::Handle<GameManager> gm_;
  bool subscribed_ = false;
  engine::Connections subscriptions_;  // ended together when the panel is disabled
  bool showingWorkerFTUE_ = false;
  bool extraSellHidden_ = false;
  bool bonusTimerEnded_ = false;
  PendingVideo pendingVideo_;
  uint64_t countdownTask_ = 0;
  uint64_t bonusTimerTask_ = 0;
  int extraSellPulse_ = 0;
  int fullTextGrow_ = 0;
};

}  // namespace game

// The gem popup: the reward that just flew to the middle of the screen, an
// offer to double it (a field gem) or triple it (the mastery gems) for a
// rewarded video, a no-thanks button after 2 s and a 3 s countdown that
// takes the plain reward. Each showing is one session that pays exactly
// once: the plain amount (no thanks, the countdown, a video that fails or is
// closed early) or the multiplied one (a video watched to its end).
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/time/Task.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class AdsManager;
class AnalyticsManager;
class GemSpawnSystem;
class UIManager;

class GemPopupUiPanel : public engine::Component {
 public:
  static constexpr float kCountdownSeconds = 3.0f;
  static constexpr float kNoThanksAfter = 2.0f;

  void Start() override;
  void OnDisable() override;

  void ShowGemsUIPopup(int gems);
  void OnNoThanksPressed();
  void MakeItTripleClicked();
  void RewardedVideoStarted();
  void RewardedVideoCompleted();
  // A video that failed to show or was closed before its reward.
  void RewardedVideoNotWatched();
  bool IsShowing() const;
  // Keeps the popup up with its countdown stopped and all of it shown, for
  // looking at it.
  void HoldOpen();
  // A reward is on offer and not paid yet.
  bool Owed() const { return owed_; }
  bool NoThanksShown() const;

  // Scene widgets.
  engine::Handle<engine::GameObject> mainPanel;
  engine::Handle<engine::Text> singleText;
  engine::Handle<engine::Text> tripleText;
  engine::Handle<engine::Button> noThanksButton;
  engine::Handle<engine::Image> timerFillImage;
  engine::Handle<engine::Text> header;
  engine::Handle<engine::Text> buttonText;

  float totalTime = kCountdownSeconds;
  bool gemsReceived = false;
  bool rvWatchedForCurrentGemsSession = false;
  bool rewardedVideoStarted = false;
  int gemCountForCurrentSession = 0;
  bool sessionFromField = false;

  // Collaborators, set by the scene builder.
  engine::Handle<GemSpawnSystem> gemSpawnSystem;
  engine::Handle<UIManager> ui;
  engine::Handle<AdsManager> ads;
  engine::Handle<AnalyticsManager> analytics;

 private:
  engine::Task ShowThenCount(int session);
  void HidePopup();
  engine::Task FinishHiding(int session);
  void AssignGems(int gems);
  // Pays the plain reward unless the session has been paid.
  void PayPlainOnce();
  const char* Placement() const;

  int session_ = 0;
  bool owed_ = false;
  bool held_ = false;
  bool subscribed_ = false;
};

}  // namespace game

// The secondary selling screen: a sheet that slides up when the harvester
// stands at a secondary selling point, offering to open it for the rest of
// the level (free on level index 2, otherwise for a rewarded video or
// gems). Once open, the point sells the cart like the platform's; the
// permanent secondary-selling grant opens every point without asking.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/offers/OfferButtonPress.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class AdsManager;
class AnalyticsManager;
class EconomyManager;
class GameManager;
class IAPManager;
class SellingPointController;

class SecondarySellingPanelUI : public engine::Component {
 public:
  static constexpr int kFreeLevel = 2;
  static constexpr float kHiddenY = -1200.0f;
  static constexpr float kSlideSeconds = 0.35f;

  void Start() override;
  void OnDisable() override;

  void ShowPanel(SellingPointController* controller);
  void HidePanel();
  void DecideButtonState(SellingPointController* controller);
  void NormalButtonClicked();
  void RVButtonClicked();
  void GemsButtonClicked();
  void StartSelling();
  void ResetSellingPointCount();

  // The saved level at which a secondary point was last opened (−1: none).
  int LevelActivated() const;
  void SetLevelActivated(int level);
  bool IsShowing() const;

  // Scene widgets.
  engine::Handle<engine::GameObject> panel;
  engine::Handle<engine::GameObject> icon;
  engine::Handle<engine::Button> normalButton;
  engine::Handle<engine::Button> rvButton;
  engine::Handle<engine::Button> gemButton;
  engine::Handle<engine::Text> gemsRequired;
  engine::Handle<engine::Text> HeadingText;

  int gemsToBeDeducted = 0;
  int secondarySellingsActivated = 0;
  bool inSecondarySellingZone = false;
  engine::Handle<SellingPointController> currentSellingPointController;

  // Collaborators, set by the scene builder.
  engine::Handle<GameManager> gameManager;
  engine::Handle<EconomyManager> economy;
  engine::Handle<IAPManager> iap;
  engine::Handle<AdsManager> ads;
  engine::Handle<AnalyticsManager> analytics;

 private:
  int Level() const;
  bool Permanent() const;
  // The current point is open for this level already.
  bool OpenOnThisLevel() const;
  void Activate(int levelActivated);
  void ActivateForVideo();
  void ActivateForGems();
  void ActivateFree();
  void PulseIcon();
  void Slide(float from, float to, bool deactivateAfter);
  void ShowButtons(bool normal, bool rv, bool gems);

  OfferButtonPress press_;
  bool videoPending_ = false;
  bool subscribed_ = false;
};

}  // namespace game

/*
 * Ends a bonus level in one of two ways once the game manager reports that its time is up. Moving
 * on hides the panel, sells the crops and starts the next level from the sale's callback; keeping
 * going waits for a rewarded video and then gives control back. Two flags carry the state between
 * these steps: showing_ says the panel still holds the player's control, leaving_ that the way out
 * has been chosen.
 */
#include "game/ui/hud/BonusLevelEndPanel.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/VirtualJoystick.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/core/GameManager.h"
#include "game/hub/UIManager.h"
#include "game/offers/AdsManager.h"
#include "game/tutorial/FTUEManager.h"

namespace game {
namespace {

using Category = GameEnums::AnalyticsRvPlacementCategory;

void ShowJoystick(GameManager& gm, bool shown) {
  if (engine::VirtualJoystick* stick = gm.GetJoystick()) stick->gameObject().SetActive(shown);
}

}  // namespace

void BonusLevelEndPanel::Awake() { SetChildBasedHierarchy(true); }

void BonusLevelEndPanel::Start() {
  if (GameManager* gm = gameManager.get()) {
    subscriptions_ += gm->OnBonusLevelEnded.Connect(this, [this] { Show(); });
  }
}

void BonusLevelEndPanel::OnDestroy() { subscriptions_.Clear(); }

void BonusLevelEndPanel::Show() {
  StopWorkers();
  UiScreen::Show();
  showing_ = true;
  // Cleared here and nowhere else, so the buttons work again for the next bonus level.
  leaving_ = false;
  if (GameManager* gm = gameManager.get()) gm->DisablePlayerControl();
}

void BonusLevelEndPanel::StopWorkers() {
  if (hooks.stopWorkersFromHarvesting) hooks.stopWorkersFromHarvesting();
}

std::string BonusLevelEndPanel::Placement() const {
  GameManager* gm = gameManager.get();
  // Counts the bonus levels so far: level 12 with 10 ordinary levels gives 2.
  int bonusLevels = gm ? gm->Level() - gm->LevelNumberExcludingBonus() : 0;
  return "Level_" + AnalyticsManager::ThreeDigits(bonusLevels);
}

void BonusLevelEndPanel::OnNextLevelButtonClicked() {
  GameManager* gm = gameManager.get();
  // One way out: a second tap must not end the level twice.
  if (!gm || leaving_) return;
  leaving_ = true;
  // The content goes away but showing_ stays true until the crops are sold, so IsShowing still
  // reports that control is held during the sale.
  Hide();
  if (AnalyticsManager* analytics = analyticsManager.get())
    analytics->LogBonusLevelCompleted("Next_level_clicked");
  gm->DisablePlayerControl();
  ShowJoystick(*gm, false);
  // The sale may finish after the panel is gone; the handle then gives null and the callback does
  // nothing.
  engine::Handle<BonusLevelEndPanel> self = handleAs<BonusLevelEndPanel>();
  gm->SellBonusCrops([self] {
    if (BonusLevelEndPanel* panel = self.get()) panel->OnBonusCropsSold();
  });
}

void BonusLevelEndPanel::OnBonusCropsSold() {
  GameManager* gm = gameManager.get();
  if (!gm) return;
  gm->OnLevelSuccess.Raise();
  gm->StartNextLevelThroughMap(false, true);
  // The player is moved one second after the next level has been asked for, not in the same step.
  Invoke(
      "PlacePlayerOnPlatform", [this] { PlacePlayerOnPlatform(); }, kPlaceOnPlatformDelay);
  if (UIManager* ui = uiManager.get()) ui->toggleArrow.Raise(false);
  if (FTUEManager* ftue = ftueManager.get()) ftue->nextLevelEnabledThroughMap = true;
  ShowJoystick(*gm, true);
  showing_ = false;
}

void BonusLevelEndPanel::PlacePlayerOnPlatform() {
  if (GameManager* gm = gameManager.get()) gm->ResetPlayerToStartPosition();
}

void BonusLevelEndPanel::OnClearLevelClicked() {
  // Once the next level has been chosen, no video may be started for the level being left.
  if (leaving_) return;
  std::string placement = Placement();
  if (AnalyticsManager* analytics = analyticsManager.get()) {
    analytics->LogBonusLevelCompleted("Keep_going_rv");
    analytics->LogRewardedVideoClick(Category::BonusLevel, placement);
  }
  AdsManager* ads = adsManager.get();
  if (!ads) return;  // no video, so the panel stays
  engine::Handle<BonusLevelEndPanel> self = handleAs<BonusLevelEndPanel>();
  // The click itself hides nothing; the panel closes in OnRvCompleted, so a video that does not
  // complete leaves both choices open.
  ads->ShowRewardedVideo(
      [self] {
        if (BonusLevelEndPanel* panel = self.get()) panel->OnRvCompleted();
      },
      [self] {
        if (BonusLevelEndPanel* panel = self.get()) panel->OnRVStarted();
      });
}

void BonusLevelEndPanel::OnRVStarted() {
  if (AnalyticsManager* analytics = analyticsManager.get())
    analytics->LogRewardedVideoStarted(Category::BonusLevel, Placement());
}

void BonusLevelEndPanel::OnRvCompleted() {
  if (AnalyticsManager* analytics = analyticsManager.get())
    analytics->LogRewardedVideoCompleted(Category::BonusLevel, Placement());
  Hide();
  // Control is handed back below, so the panel stops reporting that it holds it.
  showing_ = false;
  if (GameManager* gm = gameManager.get()) gm->EnablePlayerControl();
}

}  // namespace game

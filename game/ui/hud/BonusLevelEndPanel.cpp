#include "game/ui/hud/BonusLevelEndPanel.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/VirtualJoystick.h"
#include "game/ads/AdsManager.h"
#include "game/core/GameManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/tutorial/FTUEManager.h"
#include "game/ui/UIManager.h"

namespace game {
namespace {

using Category = GameEnums::AnalyticsRvPlacementCategory;

void ShowJoystick(GameManager& gm, bool shown) {
  if (engine::VirtualJoystick* stick = gm.GetJoystick()) stick->gameObject().SetActive(shown);
}

}  // namespace

void BonusLevelEndPanel::Awake() { SetChildBasedHierarchy(true); }

void BonusLevelEndPanel::Start() {
  if (GameManager* gm = GameManager::Instance) {
    gm->OnBonusLevelEnded.Subscribe(this, [this] { Show(); });
    subscribed_ = true;
  }
}

void BonusLevelEndPanel::OnDestroy() {
  if (subscribed_ && GameManager::Instance)
    GameManager::Instance->OnBonusLevelEnded.RemoveAll(this);
}

void BonusLevelEndPanel::Show() {
  StopWorkers();
  UiScreen::Show();
  showing_ = true;
  leaving_ = false;
  if (GameManager* gm = GameManager::Instance) gm->DisablePlayerControl();
}

void BonusLevelEndPanel::StopWorkers() {
  if (hooks.stopWorkersFromHarvesting) hooks.stopWorkersFromHarvesting();
}

std::string BonusLevelEndPanel::Placement() const {
  GameManager* gm = GameManager::Instance;
  int bonusLevels = gm ? gm->Level() - gm->LevelNumberExcludingBonus() : 0;
  return "Level_" + AnalyticsManager::ThreeDigits(bonusLevels);
}

void BonusLevelEndPanel::OnNextLevelButtonClicked() {
  GameManager* gm = GameManager::Instance;
  // One way out: a second tap must not end the level twice.
  if (!gm || leaving_) return;
  leaving_ = true;
  Hide();
  if (AnalyticsManager* analytics = AnalyticsManager::Instance)
    analytics->LogBonusLevelCompleted("Next_level_clicked");
  gm->DisablePlayerControl();
  ShowJoystick(*gm, false);
  engine::Handle<BonusLevelEndPanel> self = handleAs<BonusLevelEndPanel>();
  gm->SellBonusCrops([self] {
    if (BonusLevelEndPanel* panel = self.get()) panel->OnBonusCropsSold();
  });
}

void BonusLevelEndPanel::OnBonusCropsSold() {
  GameManager* gm = GameManager::Instance;
  if (!gm) return;
  gm->OnLevelSuccess.Raise();
  gm->StartNextLevelThroughMap(false, true);
  Invoke(
      "PlacePlayerOnPlatform", [this] { PlacePlayerOnPlatform(); }, kPlaceOnPlatformDelay);
  if (UIManager* ui = UIManager::instance) ui->toggleArrow.Raise(false);
  if (FTUEManager* ftue = FTUEManager::instance) ftue->nextLevelEnabledThroughMap = true;
  ShowJoystick(*gm, true);
  showing_ = false;
}

void BonusLevelEndPanel::PlacePlayerOnPlatform() {
  if (GameManager* gm = GameManager::Instance) gm->ResetPlayerToStartPosition();
}

void BonusLevelEndPanel::OnClearLevelClicked() {
  if (leaving_) return;
  std::string placement = Placement();
  if (AnalyticsManager* analytics = AnalyticsManager::Instance) {
    analytics->LogBonusLevelCompleted("Keep_going_rv");
    analytics->LogRewardedVideoClick(Category::BonusLevel, placement);
  }
  AdsManager* ads = AdsManager::Instance;
  if (!ads) return;  // no video, so the panel stays
  engine::Handle<BonusLevelEndPanel> self = handleAs<BonusLevelEndPanel>();
  ads->ShowRewardedVideo(
      [self] {
        if (BonusLevelEndPanel* panel = self.get()) panel->OnRvCompleted();
      },
      [self] {
        if (BonusLevelEndPanel* panel = self.get()) panel->OnRVStarted();
      });
}

void BonusLevelEndPanel::OnRVStarted() {
  if (AnalyticsManager* analytics = AnalyticsManager::Instance)
    analytics->LogRewardedVideoStarted(Category::BonusLevel, Placement());
}

void BonusLevelEndPanel::OnRvCompleted() {
  if (AnalyticsManager* analytics = AnalyticsManager::Instance)
    analytics->LogRewardedVideoCompleted(Category::BonusLevel, Placement());
  Hide();
  showing_ = false;
  if (GameManager* gm = GameManager::Instance) gm->EnablePlayerControl();
}

}  // namespace game

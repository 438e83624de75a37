// The game manager's counters, start-up, level ends, zones, selling factor
// and queries. The level flow is in GameManagerLevelFlow.cpp, the screens in
// GameManagerScreens.cpp and the grants in GameManagerGrants.cpp.
#include "game/core/GameManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/scene/SingleInstance.h"
#include "engine/scene/World.h"
#include "engine/ui/VirtualJoystick.h"
#include "game/core/LevelController.h"
#include "game/core/LevelData.h"
#include "game/economy/EconomyManager.h"
#include "game/factories/IdleFactoryManager.h"
#include "game/hub/UIManager.h"
#include "game/mastery/MasteryManager.h"
#include "game/model/Saturating.h"
#include "game/powerups/PowerUpManager.h"

namespace game {
namespace {

// Compared with the count that leaves out bonus levels, not with Level().
constexpr int kFirstLevelWithGrowingReward = 16;
constexpr int kFirstCalibratedLevel = 15;
constexpr float kRewardGrowthTierZero = 1.15f;
constexpr float kRewardGrowthLaterTiers = 1.12f;
// The rewards popup needs at least this many full factories, and every unlocked one full.
constexpr int kFactoriesFullForPopup = 3;

}  // namespace

// In dev mode LevelNum overwrites the saved progress. The second counter is derived from it: with
// LevelNum 7 and two bonus names among list entries 0 to 7, it becomes 5.
void GameManager::Awake() {
  engine::ClaimInstance(Instance, this);
  if (!devMode) return;
  SetLevel(LevelNum);
  SetLevelNumberExcludingBonus(LevelNum - GetBonusLevelsCountBeforeLevelDevMode(LevelNum));
}

// Does nothing before Start has run, since Start subscribes by itself. Later it restores the
// handlers that OnDisable removed.
void GameManager::OnEnable() {
  if (started_) SubscribeLevelEnds();
}

// The order matters: the level is spawned first because the bonus check and the price calibration
// further down read the current level's data. A missing controller is logged and the rest of the
// start-up still runs.
void GameManager::Start() {
  started_ = true;
  SetStarsAchieved(0);
  presviousFullFactoriesNames.clear();
  SubscribeLevelEnds();
  if (LevelController* controller = levelController.get())
    controller->SpawnNextLevel();
  else
    engine::Log::Error("GameManager: no level controller in the scene; no level is spawned");
  if (IsBonusLevel()) {
    ShowBonusLevelPanel();
    ToggleUI(false);
  }
  PlaceHarvesterForStart();
  joystick_ = world().FindObjectOfType<engine::VirtualJoystick>(true);
  ApplyTierToPrices();
  if (IdleFactoryManager* factories = Factories()) factories->Initialize();
  // The factor itself is not saved, so the bought extra sell is applied again from its flag at
  // each start.
  if (Saved<int>(world().store(), keys::kExtraSell).Get() == 1) sellingFactor = ExtraSellFactor();
}

// Clearing the flag along with the handlers is what lets the next OnEnable subscribe again.
void GameManager::OnDisable() {
  OnLevelSuccess.Remove(this, &GameManager::LevelCompleted);
  OnLevelFailed.Remove(this, &GameManager::LevelFailed);
  subscribed_ = false;
}

void GameManager::OnDestroy() { engine::ReleaseInstance(Instance, this); }

// The guard keeps one handler per event. Start and OnEnable both come here, and a handler added
// twice would advance the saved level by two for one success.
void GameManager::SubscribeLevelEnds() {
  if (subscribed_) return;
  OnLevelSuccess.Add(this, &GameManager::LevelCompleted);
  OnLevelFailed.Add(this, &GameManager::LevelFailed);
  subscribed_ = true;
}

// Level 0 stands for a new game. Any other level starts on the platform and leaves the gameplay
// elements and harvesterOnPlatform as they are.
void GameManager::PlaceHarvesterForStart() {
  if (Level() != 0) {
    playerStartingPosition = kPlatformStart;
  } else {
    // A new game begins in the field with the gameplay elements still hidden.
    playerStartingPosition = kFieldStart;
    ToggleGamePlayElements(false);
    harvesterOnPlatform = false;
  }
  if (engine::GameObject* h = harvester.get()) h->transform().SetPosition(playerStartingPosition);
}

void GameManager::ApplyTierToPrices() {
  if (EconomyManager* economy = economyManager.get()) economy->UpdateCropEconomiesAccordingToTier();
  // Calibrated after the tier scaling, as a level spawned during play is.
  LevelController* controller = levelController.get();
  // Below level 15 the tier-scaled prices stand. The data is tested here because the call below
  // dereferences it.
  if (LevelNumberExcludingBonus() >= kFirstCalibratedLevel && controller && GetCurrLevelData())
    controller->CalibrateCropPrices(*GetCurrLevelData());
}

// Saved counters.

int GameManager::Level() const { return Saved<int>(world().store(), keys::kLevel); }
void GameManager::SetLevel(int value) { Saved<int>(world().store(), keys::kLevel).Set(value); }
int GameManager::LevelNumberExcludingBonus() const {
  return Saved<int>(world().store(), keys::kLevelExcludingBonus);
}
void GameManager::SetLevelNumberExcludingBonus(int value) {
  Saved<int>(world().store(), keys::kLevelExcludingBonus).Set(value);
}
int GameManager::CropDifficultyTier() const {
  return Saved<int>(world().store(), keys::kCropDifficultyTier);
}
void GameManager::SetCropDifficultyTier(int value) {
  Saved<int>(world().store(), keys::kCropDifficultyTier).Set(value);
}
int GameManager::RefuelAttempts() const {
  return Saved<int>(world().store(), keys::kRefuelAttempts);
}
void GameManager::SetRefuelAttempts(int value) {
  Saved<int>(world().store(), keys::kRefuelAttempts).Set(value);
}
int GameManager::StarsAchieved() const { return Saved<int>(world().store(), keys::kStarsAchieved); }
void GameManager::SetStarsAchieved(int value) {
  Saved<int>(world().store(), keys::kStarsAchieved).Set(value);
}

// Level ends.

void GameManager::LevelCompleted() {
  // Runs as a task with its own delay, so the bookkeeping below is done before the confetti plays.
  StartTask(PlayConfetti());
  pickablesInField = 0;
  isLoadingNextLevel = true;
  harvesterOnPlatform = true;
  DisablePlayerControl();
  // Both reports read the refuels and stars, so they go before the resets.
  if (RefuelAttempts() != 0)
    CallHook(hooks.analytics.logLevelCompleteWithRefuel);
  else
    CallHook(hooks.analytics.logLevelCompleteWithoutRefuel);
  SetRefuelAttempts(0);
  SetStarsAchieved(0);
  SetLevel(Level() + 1);
  SetLevelNumberExcludingBonus(LevelNumberExcludingBonus() + 1);
  // Comes after the counters were raised: finishing non-bonus level 15 makes the count 16, and the
  // reward already grows here.
  SetLevelCashReward();
}

// Unlike LevelCompleted this leaves both level counters alone, so the same level number stays
// current, while the per-level counters are cleared in the same way.
void GameManager::LevelFailed() {
  pickablesInField = 0;
  SetRefuelAttempts(0);
  SetStarsAchieved(0);
  isLoadingNextLevel = true;
  DisablePlayerControl();
  harvesterOnPlatform = true;
  SetLevelCashReward();
}

// Compounds on the stored reward, so each call from non-bonus level 16 on raises it once more. In
// tier 0 a reward of 50 becomes 57.5 before it is turned back into an int; in a later tier it
// becomes 56.
void GameManager::SetLevelCashReward() {
  if (LevelNumberExcludingBonus() < kFirstLevelWithGrowingReward) return;
  Saved<int> reward(world().store(), keys::kLevelCropReward);
  float growth = CropDifficultyTier() == 0 ? kRewardGrowthTierZero : kRewardGrowthLaterTiers;
  float grown = static_cast<float>(reward.Get()) * growth;
  reward.Set(TruncToInt(grown));
}

engine::Task GameManager::PlayConfetti() {
  co_await engine::WaitForSeconds(0.8);
  CallHook(hooks.effects.playConfetti);
}

engine::Task GameManager::DestroyHayBundles() {
  co_await engine::WaitForSeconds(2.0);
  CallHook(hooks.player.destroyHayBundles);
}

void GameManager::ClearCart() { CallHook(hooks.player.clearCart); }

// The callback is handed on to the hook, which then has the task of calling it. Without a hook it
// runs before this method returns, so a caller waiting for the sale is not left hanging.
void GameManager::SellBonusCrops(std::function<void()> onDone) {
  if (hooks.player.sellBonusCrops)
    hooks.player.sellBonusCrops(std::move(onDone));
  else if (onDone)
    onDone();  // nothing to sell, so the sale is over at once
}

void GameManager::EnablePlayerControl() { CallHook(hooks.player.toggleMovement, true); }
void GameManager::DisablePlayerControl() { CallHook(hooks.player.toggleMovement, false); }

// Zones.

void GameManager::OnHarvesterEnterPlatform() {
  // Past level 0, entering while already marked as on the platform only brings the gameplay
  // elements back. At level 0 the full entry below runs even then.
  if (harvesterOnPlatform && Level() != 0) {
    ToggleGamePlayElements(true);
    return;
  }
  harvesterOnPlatform = true;
  CallHook(hooks.water.darken);
  CallHook(hooks.camera.zoomOut);
  CallHook(hooks.powerUps.moveButtonsOffScreen);
  // Arriving from the factory area puts its speech bubble and reward button away. Arriving from
  // the field instead decides whether a bubble should invite the player there. The flag is cleared
  // only after this choice, which depends on it.
  if (harvesterInFactoryArea) {
    CallHook(hooks.hud.hideFactorySpeechBubble);
    CallHook(hooks.hud.hideRewardMultiplierButton);
  } else {
    CheckForFactorySpeechBubble();
  }
  harvesterInFactoryArea = false;
}

void GameManager::OnHarvesterEnterLevel() {
  // Only a crossing from the platform counts, so repeated triggers inside the field do not replay
  // the camera and HUD moves. After the factory area the platform has to be entered first, because
  // that area clears harvesterOnPlatform.
  if (!harvesterOnPlatform) return;
  if (PowerUpManager* powerUps = powerUpManager.get()) powerUps->DecideToShowMagnet();
  CallHook(hooks.hud.hideFactorySpeechBubble);
  CallHook(hooks.hud.hideRewardMultiplierButton);
  CallHook(hooks.water.lighten);
  harvesterOnPlatform = false;
  harvesterInFactoryArea = false;
  Saved<int>(world().store(), keys::kFirstTimeFieldEnter).Set(1);
  CallHook(hooks.camera.zoomIn);
  if (uiManager.get()) uiManager.get()->animateExtraSellButton.Raise(false);
  // On a bonus level the power-up buttons stay off screen.
  if (!IsBonusLevel()) CallHook(hooks.powerUps.moveButtonsOnScreen);
}

// Acts once per visit: harvesterInFactoryArea stays set until the platform or the field is
// entered. Clearing harvesterOnPlatform here lets the way back run the full platform entry.
void GameManager::OnHarvesterEnterFactoryArea() {
  if (harvesterInFactoryArea) return;
  harvesterOnPlatform = false;
  harvesterInFactoryArea = true;
  CallHook(hooks.camera.factoriesZoomOut);
  ToggleGamePlayElements(false);
  CallHook(hooks.hud.hideFactorySpeechBubble);
  IdleFactoryManager* factories = Factories();
  // Without a factory manager the count is 0 and allFull is false, so neither the popup nor the
  // button appears.
  int full = factories ? factories->GetFullFactoriesCount() : 0;
  bool allFull = factories && factories->CheckIfAllUnlockedFactoriesAreFull();
  std::string names = factories ? factories->GetFullFactoriesName() : std::string();
  // The popup opens once for a given set of names. With three unlocked factories all full, the
  // first visit opens it and returns; a second visit with the same names falls through to the
  // button. Start and ResetFullFactoriesNames clear the memory.
  if (allFull && full >= kFactoriesFullForPopup && names != presviousFullFactoriesNames) {
    presviousFullFactoriesNames = names;
    CallHook(hooks.analytics.logFactoryFullPopupStarted, std::string("Auto_open"));
    if (uiManager.get()) uiManager.get()->OnShowFactoryRewardsMultiplierPanel.Raise();
    return;
  }
  if (full >= 1) CallHook(hooks.hud.showRewardMultiplierButton);
}

// A factory ready to unlock takes precedence over the count of full ones. With none full and none
// to unlock, no bubble is requested.
void GameManager::CheckForFactorySpeechBubble() {
  IdleFactoryManager* factories = Factories();
  if (factories && factories->CheckIfAFactoryIsAvailableToUnlock()) {
    CallHook(hooks.hud.showFactorySpeechBubble, std::string("New Factory!"));
    return;
  }
  int full = factories ? factories->GetFullFactoriesCount() : 0;
  if (full == 1)
    CallHook(hooks.hud.showFactorySpeechBubble, std::string("1 factory full"));
  else if (full > 1)
    CallHook(hooks.hud.showFactorySpeechBubble, std::to_string(full) + " factories full");
}

// Callers must still test for null. The flag limits the warning to the first failed lookup,
// however often the zones ask.
IdleFactoryManager* GameManager::Factories() const {
  IdleFactoryManager* factories = idleFactoryManager.get();
  if (!factories && !factoriesWarned_)
    engine::Log::Warn("GameManager: no idle factory manager in the scene");
  factoriesWarned_ = factoriesWarned_ || !factories;
  return factories;
}

// Selling factor.

float GameManager::ExtraSellFactor() const {
  // An increment of 0.5 gives a factor of 1.5; without an economy manager the factor is neutral.
  EconomyManager* economy = economyManager.get();
  return 1.0f + (economy ? economy->sellingFactorIncrement : 0.0f);
}

// The value the factor falls back to when a timed extra sell runs out.
float GameManager::PermanentSellingFactor() const {
  // The extra sell bought for good outlasts every timed one.
  bool bought = Saved<int>(world().store(), keys::kExtraSell).Get() == 1;
  return bought ? ExtraSellFactor() : 1.0f;
}

// Every call starts a new timer, which makes the timers still waiting give way. Where no
// extra-sell state is active, the new timer ends the factor without waiting.
void GameManager::SetSellingFactor(float value) {
  sellingFactor = value;
  StartTask(ResetSellingFactor());
}

engine::Task GameManager::ResetSellingFactor() {
  // Only the latest timer may end the factor: an earlier, shorter one must
  // not cut a later extra-sell tier short.
  int timer = ++latestSellingFactorTimer_;
  int state = extraSellManager.get() ? extraSellManager.get()->state : 0;
  EconomyManager* economy = economyManager.get();
  // States 1 to 3 pick entries 0 to 2 of the minutes list. Any other state, or no economy manager,
  // skips the wait and goes straight to the reset.
  if (state >= 1 && state <= 3 && economy) {
    const std::vector<int>& minutes = economy->timeForExtraSell;
    if (static_cast<size_t>(state) <= minutes.size()) {
      // With 20 minutes for the state this is 1200 seconds; if the countdown still shows 1500, the
      // maximum below waits 1500.
      double seconds = static_cast<double>(minutes[static_cast<size_t>(state - 1)]) * 60.0;
      // A later tier adds its minutes to what the running countdown still
      // has; the factor lasts as long as the countdown the player sees.
      if (ExtraSellManager* sell = extraSellManager.get())
        seconds = std::max(seconds, static_cast<double>(sell->remainingTime));
      co_await engine::WaitForSeconds(seconds);
    } else {
      engine::Log::Warn("GameManager: no extra-sell time for state ", state,
                        "; the factor ends now");
    }
  }
  // Checked after the wait, since a newer call may have raised the counter meanwhile: timer 1
  // waking while the latest is 2 leaves the factor and the button untouched.
  if (timer != latestSellingFactorTimer_) co_return;
  sellingFactor = PermanentSellingFactor();
  if (uiManager.get()) uiManager.get()->enableExtraSellButton.Raise();
}

// Queries.

LevelData* GameManager::GetCurrLevelData() const { return currLevelData.get(); }
LevelController* GameManager::GetLevelController() const { return levelController.get(); }
engine::VirtualJoystick* GameManager::GetJoystick() const { return joystick_.get(); }

// Without level data the level counts as an ordinary one.
bool GameManager::IsBonusLevel() const {
  LevelData* data = GetCurrLevelData();
  return data && data->IsBonusLevel();
}

// A bonus level opens when its countdown reaches zero, an ordinary one when the mastery manager
// says so. If the source of the answer is absent, the level stays locked.
bool GameManager::CheckIfLevelUnlocked() const {
  LevelData* data = GetCurrLevelData();
  if (!data) return false;
  if (data->IsBonusLevel())
    return hooks.hud.bonusTimeRemaining && hooks.hud.bonusTimeRemaining() <= 0.0f;
  MasteryManager* mastery = masteryManager.get();
  return mastery && mastery->CheckIfLevelUnlocked();
}

// Returns a position counted from 1, found by name because bonus entries shift the numbers. In a
// list of "1", "2", a bonus name and "3", level 3 gives 4. A level not in the list gives the
// list's size, and no list gives 0.
int GameManager::GetLevelIndexInCurrentProgression(int level) const {
  const ProgressionLevels* list = LevelController::ActiveListOf(levelController.get());
  if (!list) return 0;
  std::string name = std::to_string(level);
  for (size_t i = 0; i < list->levels.size(); ++i)
    if (list->levels[i] == name) return static_cast<int>(i) + 1;
  return static_cast<int>(list->levels.size());
}

int GameManager::GetBonusLevelsCountBeforeLevelDevMode(int level) const {
  // Counted on the active list itself: this runs before the first spawn has
  // set the controller's level count.
  const ProgressionLevels* list = LevelController::ActiveListOf(levelController.get());
  // Refusing an empty list here also keeps the modulo below from dividing by zero.
  if (!list || list->levels.empty() || level < 0) return 0;
  size_t last = static_cast<size_t>(level) % list->levels.size();
  int count = 0;
  // The entry at the level's own index is counted too.
  for (size_t i = 0; i <= last; ++i)
    if (ProgressionLevels::IsBonusName(list->levels[i])) ++count;
  return count;
}

// Doubles the base with each further bonus level. At level 12 with a non-bonus count of 9 the
// exponent is 2, so a base of 5 pays 20; an exponent of 0 pays the plain base.
float GameManager::GetBonusRewardAfterMultiplier() const {
  LevelData* data = GetCurrLevelData();
  if (!data) return 0.0f;
  int exponent = Level() - LevelNumberExcludingBonus() - 1;
  return std::ldexp(static_cast<float>(data->baseRewardPerGoldenSack), exponent);
}

float GameManager::GetCapacityBarFillAmount() const {
  return AskHook(hooks.hud.capacityBarFillAmount, 0.0f);
}
float GameManager::GetMasteryBarFillAmount() const {
  return AskHook(hooks.hud.masteryBarFillAmount, 0.0f);
}

engine::Vec3 GameManager::GetCoinPanelPosition() const {
  return AskHook(hooks.hud.coinPanelPosition, engine::Vec3(0.0f));
}

}  // namespace game

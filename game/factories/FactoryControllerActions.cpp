// What the player does with a factory: sell its stock, unlock it, raise its
// level; and how it takes the camera and the panel while the harvester is
// in its area, or for its unlock show.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/time/Tween.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/core/GameManager.h"
#include "game/economy/EconomyManager.h"
#include "game/factories/FactoryController.h"
#include "game/factories/FactoryInfoPanel.h"
#include "game/factories/FactoryMoments.h"
#include "game/harvester/CameraManager.h"
#include "game/harvester/CoinSpawnManager.h"
#include "game/harvester/FollowCamera.h"
#include "game/hub/UIManager.h"
#include "game/model/SavedKeys.h"
#include "game/offers/AdsManager.h"
#include "game/rating/RatingManagementSystem.h"
#include "game/util/TolvaUtils.h"

namespace game {
namespace {

constexpr float kModelSwapSeconds = 0.25f;
constexpr float kInterstitialDelay = 0.75f;
constexpr float kUnlockShowDelay = 1.0f;
constexpr float kUnlockShowFollowDelay = 1.0f;

// The price is cut to whole coins before multiplying: 3 units at 2.8 give 6, not 8. Working in
// double keeps a large product from overflowing before the clamp, and a negative price gives 0.
int SaleAmount(int units, float pricePerUnit) {
  // Whole coins a unit; the total stays inside the balance's range.
  const double total = static_cast<double>(units) * std::trunc(static_cast<double>(pricePerUnit));
  return static_cast<int>(std::clamp(total, 0.0, double{std::numeric_limits<int>::max()}));
}

}  // namespace

// Without an economy the answer is no, even at a price of 0. OnUnlocked decides for itself whether
// the unlock is free and does not ask here.
bool FactoryController::CheckGemsNeededToUnlock() const {
  EconomyManager* e = economy.get();
  return e && e->Gems() >= factoryData.gemsToUnlock;
}

bool FactoryController::CheckGemsNeededToUpgrade() const {
  const FactoryUpgrade* next = NextLevel();
  EconomyManager* e = economy.get();
  return next && e && e->Gems() >= next->requiredGems;
}

// Callers charge before they change any state, so a refusal leaves the factory as it was.
bool FactoryController::ChargeGems(int gems, const char* what) {
  EconomyManager* e = economy.get();
  if (!e) Warn("economy; nothing is charged or bought");
  if (e && e->SubtractGems(gems)) return true;
  engine::Log::Info("Factory ", factoryData.title, ": not enough gems to ", what);
  return false;
}

// Selling.

void FactoryController::OnUnitsSold() {
  // Read once at the start: the analytics, the amount and the crates to hide all need the count
  // from before FinishSale sets it to 0.
  const int units = unitsCreated();
  if (units <= 0 || CheckIfLocked()) return;
  // No bound panel means the sale came from the coin above the factory, so the coins fly from
  // there instead of from coinsSpawnPos.
  const bool quickSell = !factoryInfoPanel;
  if (AnalyticsManager* a = analytics.get())
    a->LogFactorySoldUnits(factoryData.title, currentCapacity, units, Level());
  const int amount = SaleAmount(units, currentPricePerUnit);
  engine::Vec3 from = ScreenPointOf(quickSell ? quickSellCoin : coinsSpawnPos);
  if (CoinSpawnManager* coins = coinSpawner.get()) {
    coins->StartSpawnFactoryCoins(kSecondsPerCoin, units, amount, from);
  } else {
    Warn("coin flights; the sale is credited at once");
    // Without the coin flights the amount still has to reach the balance, as FinishSale clears the
    // stock either way.
    CoinSpawnManager::CreditNow(world(), economy.get(), amount);
  }
  if (quickSell) {
    AfterQuickSell();
    if (RatingManagementSystem* r = rating.get()) r->ShowRateUs();
  }
  FinishSale(units, quickSell);
}

// Clears the stock without crediting or flying any coins, so paying for the units is up to the
// caller. It counts as a quick sale for the tutorial but does not ask for a rating.
void FactoryController::OnUnitsSoldExternally() {
  const int units = unitsCreated();
  if (units <= 0 || CheckIfLocked()) return;
  if (AnalyticsManager* a = analytics.get())
    a->LogFactorySoldUnits(factoryData.title, currentCapacity, units, Level());
  AfterQuickSell();
  FinishSale(units, false);
}

// The hand pointer has done its job once a quick sale was made.
void FactoryController::AfterQuickSell() {
  // Read before the pointer is hidden in the next step. The saved flag is written when it was
  // still 0 or the pointer was showing, which spares later sales the write.
  const bool pointing = handPointer && handPointer->activeSelf();
  if (handPointer) handPointer->SetActive(false);
  Saved<int> tutorial(world().store(), keys::kShowTutorial);
  if (tutorial.Get() == 0 || pointing) tutorial.Set(1);
}

// Empties the storage and lets production go on. A running task is left alone, so the progress on
// the current unit survives the sale.
void FactoryController::FinishSale(int units, bool quickSell) {
  (void)quickSell;
  ToggleCapcityFull(false);
  for (int i = 0; i < units && static_cast<size_t>(i) < storageCrates.size(); ++i)
    if (engine::GameObject* crate = storageCrates[static_cast<size_t>(i)].get())
      crate->SetActive(false);
  // A stopped task is taken to mean a full storage. It must be read before StartProduction, which
  // can set the flag again.
  const bool wasFull = !isFillCrateRoutineRunning;
  // Must come before production restarts, or the first MakeUnit would still find the storage full
  // and stop.
  SetUnitsCreated(0);
  if (wasFull) {
    StartProduction(0.0f);
    EnableAnimator();
  }
  ToggleQuickSell(false);
  // Follows ToggleQuickSell, which writes the label too, so this text is the one that stays.
  SetCapacityText("0/" + std::to_string(currentCapacity), false);
  RefreshPanel();
  if (GameManager* gm = gameManager.get()) gm->ResetFullFactoriesNames();
}

// Unlocking and levels.

void FactoryController::OnUnlocked() {
  // A second press finds the factory unlocked: nothing is charged twice.
  if (!CheckIfLocked() || factoryData.MaxLevel() < 1) return;
  Saved<int> firstUnlocked(world().store(), keys::kFirstFactoryUnlocked);
  // The flag is shared by all factories, not kept under a title: the first unlock in the game
  // costs nothing, and it is set at the end of that unlock.
  const bool free = firstUnlocked.Get() != 1;
  if (!free && factoryData.gemsToUnlock > 0 && !ChargeGems(factoryData.gemsToUnlock, "unlock"))
    return;
  if (AnalyticsManager* a = analytics.get()) a->LogFactoryUnlocked(factoryData.title);
  SetIsUnlocked(1);
  if (engine::GameObject* look = levelFirstRenderer.get())
    TolvaUtils::SetGameObjectAlpha(look, 1.0f, false);
  StopPulse();
  // Starts the clock at the unlock. The upgrade below runs the catch-up, and an older moment under
  // this key would pay for time when the factory was locked.
  SaveStoredMoment(world().store(), Key(keys::kFactoryOldDateTime), world().clock().NowUtcTicks());
  ComputeLevelFigures();
  UpgradeFactoryToNextLevel(true);
  // Comes after the rise to level 1, because the task copies the time per unit when it starts.
  StartProduction(0.0f);
  if (FollowCamera* follow = followCamera.get()) follow->StopFollowing();
  if (CameraManager* cameras = cameraManager.get()) cameras->SetupCamera(zoomedInCameraData);
  HideLockedSign();
  if (free) firstUnlocked.Set(1);
}

// Raises the level by one, paid in gems or by a video. Nothing happens at the last level or while
// locked.
void FactoryController::OnUpgraded(bool usingRV) {
  const FactoryUpgrade* next = NextLevel();
  if (!next || CheckIfLocked()) return;
  const int gems = next->requiredGems;
  // Charged here as well as checked on the panel, so the balance never goes below zero.
  if (!usingRV && gems > 0 && !ChargeGems(gems, "upgrade")) return;
  // A price of 0 is reported as free even when a video was used.
  const char* source = gems <= 0 ? "Free" : usingRV ? "RV" : "Gems";
  if (AnalyticsManager* a = analytics.get())
    a->LogFactoryUpgraded(factoryData.title, Level() + 1, source);
  UpgradeFactoryToNextLevel(false);
  // Production stopped at 10 of 10 resumes if the new level holds 15. A task still running is not
  // restarted, so its current unit keeps its progress and its old length.
  if (!isFillCrateRoutineRunning && !CheckIfFactoryIsFull()) {
    StartProduction(0.0f);
    ToggleCapcityFull(false);
  }
}

// The level is saved before the figures are computed, since they are read from it. Only an unlock
// runs the catch-up; a later upgrade leaves the stored moment alone so that the unit in production
// is not counted twice.
void FactoryController::UpgradeFactoryToNextLevel(bool unlocking) {
  const int from = Level();
  const int to = from + 1;
  if (to > factoryData.MaxLevel()) return;
  SwapModel(from, to);
  SetLevel(to);
  ComputeLevelFigures();
  if (unlocking) UpdateTimeBoundVariables();
  RefreshPanel();
  // The first level has no earlier animation to finish, so it starts at once. Higher levels switch
  // after the next crate, when MakeUnit picks the animator and speed of the new level.
  if (to == 1)
    EnableAnimator();
  else
    shouldStartAnimatorOnNextCrate = true;
}

// Shrinks the old model, then grows the new one from 0. Both levels must be valid indexes into
// upgradesData; the upgrade path checks the upper one against MaxLevel.
void FactoryController::SwapModel(int from, int to) {
  auto model = [&](int level) {
    return factoryData.upgradesData[static_cast<size_t>(level)].factoryObject;
  };
  engine::Handle<engine::GameObject> old = model(from), next = model(to);
  engine::Handle<FactoryController> self = handleAs<FactoryController>();
  // Runs after the shrink, so it holds handles and looks the factory up again in case it is gone
  // by then.
  auto reveal = [self, old, next] {
    FactoryController* me = self.get();
    if (!me) return;
    if (old && old != next) old->SetActive(false);
    if (!next) return;
    next->SetActive(true);
    next->transform().SetLocalScale(engine::Vec3(0.0f));
    engine::Tween::Of(me->world()).Scale(next, 1.0f, kModelSwapSeconds);
    // The ad is timed from the moment the new model appears: 0.25 s of growing plus 0.75 s makes 1
    // s, so it does not cover the change.
    if (AdsManager::AsksForInterstitialAt(InterstitialMoment::FactoryUpgraded))
      me->Invoke(
          "FactoryInterstitial",
          [me] {
            if (AdsManager* a = me->ads.get()) a->ShowInterstitialAccordingly();
          },
          kModelSwapSeconds + kInterstitialDelay);
  };
  // A hidden old model has nothing to shrink, and a model shared by both levels must not be
  // hidden, so both cases go straight to the reveal.
  if (old && old->activeSelf() && old != next)
    engine::Tween::Of(world()).Scale(old, 0.0f, kModelSwapSeconds).onComplete(reveal);
  else
    reveal();
}

void FactoryController::RefreshPanel() {
  if (FactoryInfoPanel* panel = factoryInfoPanel.get()) panel->UpdateUnLockedStatus(factoryData);
}

// The panel and the camera.

void FactoryController::BindInfoPanel(FactoryInfoPanel& panel) {
  // Set first: while a panel is bound, MakeUnit keeps the quick-sell coin hidden and refreshes the
  // panel, and a sale sends its coins from coinsSpawnPos.
  factoryInfoPanel = panel.handleAs<FactoryInfoPanel>();
  if (!CheckIfLocked()) {
    panel.UpdateUnLockedStatus(factoryData);
    if (FollowCamera* follow = followCamera.get()) follow->StopFollowing();
    if (CameraManager* cameras = cameraManager.get()) cameras->SetupCamera(zoomedInCameraData);
    if (GameManager* gm = gameManager.get()) gm->DisablePlayerControl();
  } else {
    panel.UpdateLockedStatus(factoryData);
    // For a locked factory the sign comes back and the camera and the player's control are left as
    // they are.
    if (lockedSign) lockedSign->SetActive(true);
  }
  ToggleQuickSell(false);
  if (UIManager* ui = uiEvents.get()) ui->toggleFactoryArrowTrail.Raise(false);
}

void FactoryController::UnBindInfoPanel() {
  factoryInfoPanel = nullptr;
  // Binding takes the camera and the controls only when unlocked. A factory unlocked while its
  // panel was open is covered too, as the lock is read again here.
  if (!CheckIfLocked()) {
    FollowHarvesterAgain();
    if (unitsCreated() > 0) ToggleQuickSell(true);
    if (GameManager* gm = gameManager.get()) gm->EnablePlayerControl();
  }
}

void FactoryController::FollowHarvesterAgain() {
  if (FollowCamera* follow = followCamera.get()) follow->StartFollowing();
}

void FactoryController::OnUnlockLevelAchieved() { StartTask(UnlockShow()); }

// Takes the camera to the factory, swaps the locked model for the preview and gives the camera
// back. With two or more models this takes 1 + 0.25 + 1 = 2.25 s, and the preview grows during the
// last second.
engine::Task FactoryController::UnlockShow() {
  if (FollowCamera* follow = followCamera.get()) follow->StopFollowing();
  if (CameraManager* cameras = cameraManager.get()) cameras->SetupCamera(unlockCameraData);
  co_await engine::WaitForSeconds(kUnlockShowDelay);
  HideLockedSign();
  ShowReadyLook();
  if (factoryData.upgradesData.size() >= 2) {
    // Kept as handles because the task waits in between, and either model may be gone when it
    // resumes.
    engine::Handle<engine::GameObject> old = factoryData.upgradesData[0].factoryObject;
    engine::Handle<engine::GameObject> first = factoryData.upgradesData[1].factoryObject;
    engine::TweenManager& tweens = engine::Tween::Of(world());
    if (old) tweens.Scale(old, 0.0f, kModelSwapSeconds);
    co_await engine::WaitForSeconds(kModelSwapSeconds);
    if (old) old->SetActive(false);
    if (engine::GameObject* model = first.get()) {
      model->SetActive(true);
      if (engine::GameObject* look = levelFirstRenderer.get())
        TolvaUtils::SetGameObjectAlpha(look, transparentAlpha, true);
      model->transform().SetLocalScale(engine::Vec3(0.0f));
      engine::Handle<FactoryController> self = handleAs<FactoryController>();
      tweens.Scale(first, 1.0f, kModelSwapSeconds)
          .ease(engine::Ease::OutBack)
          .onComplete([self, first] {
            // The pulse waits for full size because StartPulse multiplies the current scale;
            // started at 0, its target would be 0 as well.
            if (self && first) self->StartPulse(*first);
          });
    }
  }
  co_await engine::WaitForSeconds(kUnlockShowFollowDelay);
  FollowHarvesterAgain();
}

}  // namespace game

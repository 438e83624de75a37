// Bringing in the next level: selling or restoring the balances, moving the
// harvester back to the platform, spawning the level beside it, sliding it in
// and handing control back.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/time/Tween.h"
#include "engine/ui/VirtualJoystick.h"
#include "game/core/GameManager.h"
#include "game/core/LevelController.h"
#include "game/core/LevelData.h"
#include "game/economy/EconomyManager.h"
#include "game/factories/IdleFactoryManager.h"
#include "game/harvester/CoinSpawnManager.h"
#include "game/hub/UIManager.h"
#include "game/model/Saturating.h"
#include "game/skins/HarvesterModificationManager.h"

namespace game {
namespace {

constexpr float kHarvesterMoveSeconds = 1.0f;
constexpr float kLevelLoadDelayScale = 2.4f;
constexpr float kPlatformMoveDelay = 1.0f;
constexpr float kLevelSlideSeconds = 3.0f;
constexpr float kControlBackDelay = 1.0f;
constexpr double kAfterSellingSeconds = 1.0;

int RestoredBalance(int64_t atStart, int64_t spent) {
  return Saturate(std::max<int64_t>(0, atStart - spent));
}

}  // namespace

void GameManager::StartNextLevelThroughMap(bool moveHarvester, bool isLevelSuccess) {
  StartTask(SpawnNextLevelThroughMap(moveHarvester, isLevelSuccess));
}

engine::Task GameManager::SpawnNextLevelThroughMap(bool moveHarvester, bool isLevelSuccess) {
  engine::Handle<GameManager> self = handleAs<GameManager>();
  isLevelSuccessfull = isLevelSuccess;
  if (isLevelSuccess) {
    CallHook(hooks.player.shiftHarvestToStore);
    double wait = AskHook(hooks.player.sellingAnimationTime, 0.0f) + kAfterSellingSeconds;
    co_await engine::WaitForSeconds(wait);
    if (!self) co_return;  // the scene went away meanwhile
    clearItemsAtStore.Raise();
    SaveBalancesAtLevelStart();
  } else {
    RestoreBalancesAtLevelStart();
  }
  if (!moveHarvester) {
    StartTask(LoadNewLevel(0.0f));
    co_return;
  }
  MoveHarvesterToPlatformThenLoad();
}

void GameManager::SaveBalancesAtLevelStart() {
  EconomyManager* economy = economyManager.get();
  if (!economy) return;
  // The sale's last coins are still flying to the counter: they belong to
  // the level that ended, so the new level begins with them.
  int64_t inFlight = 0;
  if (const CoinSpawnManager* flights = coinSpawnManager.get()) inFlight = flights->ValueInFlight();
  Saved<int>(world().store(), keys::kCoinsLevelStart).Set(Saturate(economy->Coins() + inFlight));
  Saved<int>(world().store(), keys::kGemsLevelStart).Set(economy->Gems());
  economy->ResetLevelSpending();
}

void GameManager::RestoreBalancesAtLevelStart() {
  EconomyManager* economy = economyManager.get();
  if (!economy) return;
  // Before any level was completed nothing is saved yet: the level began
  // with the starting balances.
  int64_t coins =
      Saved<int>(world().store(), std::string(keys::kCoinsLevelStart.name), economy->initialCoins);
  int64_t gems =
      Saved<int>(world().store(), std::string(keys::kGemsLevelStart.name), economy->initialGems);
  // What was bought during the level stays bought, so it is paid for; only
  // the earnings since the level began are lost.
  economy->SetCoins(RestoredBalance(coins, economy->CoinsSpentInLevel()));
  economy->SetGems(RestoredBalance(gems, economy->GemsSpentInLevel()));
  economy->ResetLevelSpending();
  // Adding nothing raises the change events, so the counters show the restored
  // balances.
  economy->AddCoins(0);
  economy->AddGems(0);
}

void GameManager::MoveHarvesterToPlatformThenLoad() {
  engine::GameObject* h = harvester.get();
  playerStartingPosition = kPlatformStart;
  if (!h) {
    StartTask(LoadNewLevel(0.0f));
    return;
  }
  engine::TweenManager& tweens = engine::Tween::Of(world());
  tweens.Rotate(h->handle(), engine::Vec3(0.0f), kHarvesterMoveSeconds);
  engine::Handle<GameManager> self = handleAs<GameManager>();
  tweens.Move(h->handle(), playerStartingPosition, kHarvesterMoveSeconds).onComplete([self] {
    if (GameManager* gm = self.get()) gm->StartTask(gm->LoadNewLevel(0.0f));
  });
}

engine::Task GameManager::LoadNewLevel(float delay) {
  float seconds = delay * kLevelLoadDelayScale;
  if (seconds > 0.0f)
    co_await engine::WaitForSeconds(seconds);
  else
    co_await engine::NextFrame();
  if (gamePlayUIPanel) gamePlayUIPanel->SetActive(true);
  if (mapPopupUIPanel) mapPopupUIPanel->SetActive(false);
  engine::Tween::Of(world()).CancelAll();
  CallHook(hooks.powerUps.moveButtonsOffScreen);
  CallHook(hooks.hud.shrinkFloatingCoinText);
  if (LevelController* controller = levelController.get()) controller->SpawnNextLevel();
  if (UIManager* ui = uiManager.get()) {
    ui->resetMasteryThreshold.Raise();
    ui->resetCapacityThreshold.Raise();
  }
  Invoke(
      "MovePlatformToRight", [this] { MovePlatformToRight(); }, kPlatformMoveDelay);
}

void GameManager::MovePlatformToRight() {
  DisablePlayerControl();
  ToggleUI(false);
  CallHook(hooks.hud.hideFactorySpeechBubble);
  CallHook(hooks.camera.setInitialZoom);
  LevelController* controller = levelController.get();
  engine::GameObject* current = controller ? controller->GetCurrentLevelObject() : nullptr;
  engine::GameObject* previous = controller ? controller->GetPreviousLevelObject() : nullptr;
  LevelData* data = GetCurrLevelData();
  engine::TweenManager& tweens = engine::Tween::Of(world());
  if (previous && data)
    tweens.MoveLocalX(previous->handle(), -data->xPosForPlatform, kLevelSlideSeconds);
  int slide = 0;
  if (current) {
    engine::Handle<GameManager> self = handleAs<GameManager>();
    slide = tweens.MoveLocalX(current->handle(), 0.0f, kLevelSlideSeconds).onComplete([self] {
      if (GameManager* gm = self.get()) gm->OnNewLevelInPlace();
    });
  }
  ResetPlayerToStartPosition();
  // Without a level to slide in there is nothing to wait for.
  if (slide == 0) OnNewLevelInPlace();
}

void GameManager::OnNewLevelInPlace() {
  if (LevelController* controller = levelController.get()) controller->DestroyPreviousLevel();
  CallHook(hooks.camera.focusHarvesterInLevel);
  ToggleUI(true);
  if (IsBonusLevel()) {
    ShowBonusLevelPanel();
    ToggleUI(false);
  } else if (isLevelSuccessfull) {
    ShowUnlockPanelsAfterWin();
  }
  isLoadingNextLevel = false;
  Invoke(
      "EnablePlayerControl", [this] { EnablePlayerControl(); }, kControlBackDelay);
  if (engine::VirtualJoystick* stick = joystick_.get()) stick->gameObject().SetActive(true);
}

void GameManager::ShowUnlockPanelsAfterWin() {
  int level = LevelNumberExcludingBonus();
  IdleFactoryManager* factories = Factories();
  if (factories && factories->CheckIfFactoryIsUnlockedAtLevel(level)) ShowFactoryUnlockPanel();
  if (AskHook(hooks.workers.workerUnlocksAt, false, level)) ShowWorkerUnlockPanel();
  HarvesterModificationManager* shop = modificationManager.get();
  if (shop && shop->CheckIfShopUnlocked(level)) ShowShopUnlockPanel();
  CheckForFactorySpeechBubble();
}

void GameManager::MoveLevelToPlatfrom() {
  DisablePlayerControl();
  LevelController* controller = levelController.get();
  engine::GameObject* current = controller ? controller->GetCurrentLevelObject() : nullptr;
  if (!current) {
    EnablePlayerControl();
    return;
  }
  engine::Handle<GameManager> self = handleAs<GameManager>();
  engine::Tween::Of(world())
      .MoveLocalX(current->handle(), 0.0f, kLevelSlideSeconds)
      .onComplete([self] {
        if (GameManager* gm = self.get()) gm->EnablePlayerControl();
      });
}

void GameManager::ResetPlayerToStartPosition() {
  playerStartingPosition = kPlatformStart;
  if (engine::GameObject* h = harvester.get()) {
    h->transform().SetPosition(playerStartingPosition);
    h->transform().SetEulerAngles(engine::Vec3(0.0f));
  }
  CallHook(hooks.workers.resetWorkersToDefaultPositions);
}

void GameManager::SetCurrentLevelData(LevelData* levelData) {
  if (LevelData* old = GetCurrLevelData()) harvesterCurrentLevelPositionX = old->xPosForPlatform;
  currLevelData = levelData;
  OnLevelStarted.Raise();
  if (levelData && levelData->IsBonusLevel() && !devMode) LowerNonBonusCountOnce();
  hasStartedHarvestingLevel = false;
}

void GameManager::LowerNonBonusCountOnce() {
  // Completing the bonus level adds the one back. A retry or a relaunch on
  // the same bonus level must not lower it again, or the counter would drift.
  Saved<int> loweredAt(world().store(), keys::kBonusLevelDecreaseAt);
  if (loweredAt.Get() == Level()) return;
  loweredAt.Write(Level());
  SetLevelNumberExcludingBonus(LevelNumberExcludingBonus() - 1);
}

}  // namespace game

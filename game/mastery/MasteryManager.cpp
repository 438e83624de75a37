/*
 * Turns the three star events into rewards through handles to other managers, and keeps one flag,
 * levelUnlocked, that says whether the player may move on. Start subscribes the handlers, and each
 * level start clears the flag. Every star handler asks whether this is level 0 and acts
 * differently there.
 */
#include "game/mastery/MasteryManager.h"

#include "engine/core/Log.h"
#include "engine/scene/SingleInstance.h"
#include "engine/scene/World.h"
#include "game/core/GameManager.h"
#include "game/economy/EconomyManager.h"
#include "game/gems/GemSpawnSystem.h"
#include "game/harvester/CoinSpawnManager.h"
#include "game/hub/UIManager.h"

namespace game {

void MasteryManager::Awake() { engine::ClaimInstance(instance, this); }

void MasteryManager::OnDestroy() { engine::ReleaseInstance(instance, this); }

void MasteryManager::Start() {
  firstStarReached.Add(this, &MasteryManager::UnlockLevel);
  secondStarReached.Add(this, &MasteryManager::AssignSecondStarReward);
  thirdtStarReached.Add(this, &MasteryManager::AssignThirdStarReward);
  if (GameManager* gm = gameManager.get())
    gm->OnLevelStarted.Add(this, &MasteryManager::ResetLevel);
}

bool MasteryManager::OnIntroLevel() const {
  GameManager* gm = gameManager.get();
  // Without a game manager no level counts as introductory, so the first star unlocks and the
  // second pays.
  return gm && gm->Level() == 0;
}

void MasteryManager::ResetLevel() { levelUnlocked = false; }

void MasteryManager::UnlockLevel() {
  if (!OnIntroLevel()) levelUnlocked = true;
}

void MasteryManager::AssignSecondStarReward() {
  if (OnIntroLevel()) return;
  // With 125 coins the spawner gets 10 coins to fly, the total of 125 and a remainder of 5;
  // without an economy manager the amount is 0.
  int coins = economyManager.get() ? economyManager.get()->coinsOnSecondStarAchieved : 0;
  // The mastery flight pays whole shares; the last coin carries the rest,
  // so the star pays its whole amount.
  if (CoinSpawnManager* spawner = coinSpawnManager.get())
    spawner->SpawnMasteryCoins(kSecondStarCoins, kSecondStarCoinsFrom, coins,
                               coins % kSecondStarCoins);
  else if (EconomyManager* economy = economyManager.get())
    economy->AddCoins(coins);
  StartTask(FadingCoinText(coins));
}

engine::Task MasteryManager::FadingCoinText(int amount) {
  co_await engine::WaitForSeconds(kFadingTextDelay);
  // The handle is read after the wait rather than before it, so a UI manager gone by then is
  // skipped.
  if (uiManager.get()) uiManager.get()->triggerFadingCoinText.Raise(amount);
}

void MasteryManager::AssignThirdStarReward() {
  if (OnIntroLevel()) levelUnlocked = true;
  if (GemSpawnSystem* gems = gemSpawnSystem.get())
    gems->SpawnThirdStarGems(kThirdStarGemsFrom);
  else if (!complainedNoGems_)
    engine::Log::Error("MasteryManager: no GemSpawnSystem; the third star pays no gems");
  // Set after the error branch, so a missing spawner is logged once and later third stars stay
  // quiet.
  if (!gemSpawnSystem) complainedNoGems_ = true;
  if (UIManager* ui = uiManager.get()) ui->toggleNextLevelPlaform.Raise(true);
}

void ExtraSellManager::Awake() { engine::ClaimInstance(instance, this); }

void ExtraSellManager::OnDestroy() { engine::ReleaseInstance(instance, this); }

}  // namespace game

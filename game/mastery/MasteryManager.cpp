#include "game/mastery/MasteryManager.h"

#include "engine/core/Log.h"
#include "engine/scene/SingleInstance.h"
#include "engine/scene/World.h"
#include "game/core/GameManager.h"
#include "game/economy/EconomyManager.h"
#include "game/gems/GemSpawnSystem.h"
#include "game/harvester/CoinSpawnManager.h"
#include "game/ui/UIManager.h"

namespace game {

void MasteryManager::Awake() { engine::ClaimInstance(instance, this); }

void MasteryManager::OnDestroy() { engine::ReleaseInstance(instance, this); }

void MasteryManager::Start() {
  firstStarReached.Add(this, &MasteryManager::UnlockLevel);
  secondStarReached.Add(this, &MasteryManager::AssignSecondStarReward);
  thirdtStarReached.Add(this, &MasteryManager::AssignThirdStarReward);
  if (GameManager* gm = GameManager::Instance)
    gm->OnLevelStarted.Add(this, &MasteryManager::ResetLevel);
}

bool MasteryManager::OnIntroLevel() const {
  GameManager* gm = GameManager::Instance;
  return gm && gm->Level() == 0;
}

void MasteryManager::ResetLevel() { levelUnlocked = false; }

void MasteryManager::UnlockLevel() {
  if (!OnIntroLevel()) levelUnlocked = true;
}

void MasteryManager::AssignSecondStarReward() {
  if (OnIntroLevel()) return;
  int coins = EconomyManager::instance ? EconomyManager::instance->coinsOnSecondStarAchieved : 0;
  // The mastery flight pays whole shares; the last coin carries the rest,
  // so the star pays its whole amount.
  if (CoinSpawnManager* spawner = CoinSpawnManager::instance)
    spawner->SpawnMasteryCoins(kSecondStarCoins, kSecondStarCoinsFrom, coins,
                               coins % kSecondStarCoins);
  else if (EconomyManager* e = economy.get())
    e->AddCoins(coins);
  StartTask(FadingCoinText(coins));
}

engine::Task MasteryManager::FadingCoinText(int amount) {
  co_await engine::WaitForSeconds(kFadingTextDelay);
  if (UIManager::instance) UIManager::instance->triggerFadingCoinText.Raise(amount);
}

void MasteryManager::AssignThirdStarReward() {
  if (OnIntroLevel()) levelUnlocked = true;
  if (GemSpawnSystem* gems = gemSpawnSystem.get())
    gems->SpawnThirdStarGems(kThirdStarGemsFrom);
  else if (!complainedNoGems_)
    engine::Log::Error("MasteryManager: no GemSpawnSystem; the third star pays no gems");
  if (!gemSpawnSystem) complainedNoGems_ = true;
  if (UIManager::instance) UIManager::instance->toggleNextLevelPlaform.Raise(true);
}

void ExtraSellManager::Awake() { engine::ClaimInstance(instance, this); }

void ExtraSellManager::OnDestroy() { engine::ReleaseInstance(instance, this); }

}  // namespace game

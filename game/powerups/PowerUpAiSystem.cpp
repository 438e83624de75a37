/*
 * Runs the choice of pickup once a frame: Update hands the frame time to Decide, which grows the
 * timers, passes a row of gates and tries the kinds in a fixed order, throwing at most one. The
 * Spawn methods go through Spawn to PowerUpManager, and a throw restarts the gap shared by the
 * kinds. Flags set at a throw are cleared when the manager's DestroyPowerUp event comes back with
 * that kind. The manager's start events move the first level's rotation on, and the end of a level
 * resets the timers.
 */
#include "game/powerups/PowerUpAiSystem.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/core/GameManager.h"
#include "game/core/GameManagerHooks.h"
#include "game/gems/GemSpawnSystem.h"
#include "game/harvester/JoystickMovement.h"
#include "game/harvester/PlayerController.h"
#include "game/model/SavedKeys.h"
#include "game/powerups/PowerUpManager.h"
#include "game/tutorial/FTUEManager.h"

namespace game::PowerUps {

using Type = GameEnums::PowerUpType;

void PowerUpAiSystem::Start() {
  joystickMovement = gameObject().GetComponent<JoystickMovement>();
  subscriptions_ +=
      PowerUpManager::DestroyPowerUp.Connect(this, &PowerUpAiSystem::OnPowerupDestroyed);
  subscriptions_ += PowerUpManager::OnInfintePowerUpStarted.Connect(
      this, &PowerUpAiSystem::OnInfintePowerUpStarted);
  subscriptions_ += PowerUpManager::OnHarvesterWidthPowerUpBegin.Connect(
      this, &PowerUpAiSystem::OnMaWidthPowerUpStarted);
  subscriptions_ += PowerUpManager::OnInfiniteCapacityPowerUpStarted.Connect(
      this, &PowerUpAiSystem::OnInfinteCapacityUpStarted);
  // The manager's events above are static and need no handle, but the level events belong to the
  // game manager, so its handle must be set before Start for ResetTimers to run at a level's end.
  if (GameManager* gm = gameManager.get()) {
    subscriptions_ += gm->OnLevelSuccess.Connect(this, &PowerUpAiSystem::ResetTimers);
    subscriptions_ += gm->OnLevelFailed.Connect(this, &PowerUpAiSystem::ResetTimers);
  }
}

// The static events outlive this component, so its handlers must be taken off before it goes.
void PowerUpAiSystem::OnDestroy() { subscriptions_.Clear(); }

// The count lives in the store and not in a field, so ResetTimers leaves it as it is.
int PowerUpAiSystem::InfiniteDamageSpawnedTimes() const {
  return Saved<int>(const_cast<engine::World&>(world()).store(), keys::kInfiniteDamageSpawnedTimes)
      .Get();
}

void PowerUpAiSystem::SetInfiniteDamageSpawnedTimes(int times) {
  Saved<int>(world().store(), keys::kInfiniteDamageSpawnedTimes).Set(times);
}

bool PowerUpAiSystem::FirstLevel() const {
  GameManager* gm = gameManager.get();
  return gm && gm->Level() == 0;
}

// A missing game manager counts as being on the platform. Decide and SpawnMaxDamagePowerUp rely on
// this: they return early and so use the manager afterwards without a null check.
bool PowerUpAiSystem::OnPlatform() const {
  GameManager* gm = gameManager.get();
  return !gm || gm->HarvesterOnPlatform();
}

float PowerUpAiSystem::MovingSpeed() const {
  JoystickMovement* steering = joystickMovement.get();
  return steering ? steering->GetMovingSpeed() : 0.0f;
}

float PowerUpAiSystem::StorageFill() const {
  PlayerController* player = playerController.get();
  return player ? player->GetTrunckFilledPercentage() : 0.0f;
}

bool PowerUpAiSystem::InfiniteDamageActive() const {
  return powerUpManager && powerUpManager.get()->isInfiniteDamageActive;
}
bool PowerUpAiSystem::InfiniteCapacityActive() const {
  return powerUpManager && powerUpManager.get()->isInfiniteCapacityActive;
}
bool PowerUpAiSystem::FullLengthActive() const {
  return powerUpManager && powerUpManager.get()->isFullLengthActive;
}

// Speed picks the timer: at 1.5 the damage timer grows, at 3.0 the full-length one, and at exactly
// 2.2 neither. The capacity timer ignores speed and stops while its pickup is out or its power-up
// runs.
void PowerUpAiSystem::HarvestingTimePass(float dt) {
  timePassedSinceLastPowerUpSpawned += dt;
  timePassedSinceEnteringLevel += dt;
  float speed = MovingSpeed();
  if (speed < kSlowSpeed && !InfiniteDamageActive()) infiniteDamageTimer += dt;
  if (speed > kSlowSpeed && !FullLengthActive() && !InfiniteDamageActive() && !isSpawnedFullLength)
    fullLengthPowerupTimer += dt;
  if (!isSpawnedMaxCapacity && !InfiniteCapacityActive()) infiniteCapacityTimer += dt;
}

void PowerUpAiSystem::Update() { Decide(world().time().frameTime()); }

void PowerUpAiSystem::Decide(float dt) {
  JoystickMovement* steering = joystickMovement.get();
  // The gap and the grace time count only seconds of dragging and cutting, so standing still does
  // not bring a pickup closer.
  if (steering && steering->isBeingDraggged && steering->isCuttingGrass) HarvestingTimePass(dt);
  // Once set this stays set here. Until then the first level's rotation does not move past damage
  // or capacity.
  if (FTUEManager* ftue = ftueManager.get();
      ftue && ftue->state == FTUEManager::kGoToUpgradeStation)
    isFirstTimeSell = true;
  // Only the magnet and grace timers start over on the platform. The others keep their value, so a
  // gap already served still counts after driving out.
  if (OnPlatform()) {
    magnetTimer = 0.0f;
    timePassedSinceEnteringLevel = 0.0f;
    return;
  }
  GameManager* gm = gameManager.get();
  if (gm->IsBonusLevel() || !CheckIfPowerupsAllowed()) return;
  PowerUpManager* manager = powerUpManager.get();
  // The magnet's timer needs movement but no cutting, and its turn comes before the grace and gap
  // test, so it can follow another pickup sooner than 20 seconds.
  if (manager && manager->ShowMagnet() && MovingSpeed() > 0.0f) magnetTimer += dt;
  // A magnet that cannot be thrown now (a full cart) does not hold back the
  // other pickups.
  if (magnetTimer > timeToShowMagnetAfter && !FirstLevel() && SpawnMagnet()) return;
  if (timePassedSinceEnteringLevel < timeToSpawnPowerUpsAfterEnteringLevel ||
      timePassedSinceLastPowerUpSpawned < gapBetweenPowerUpsInSec)
    return;
  if (FirstLevel()) {
    ConditionsForLevelOne();
    return;
  }
  // CheckInfiniteCapacityCondition also throws the pickup, so true ends the choice for this frame.
  // The other kinds get their turn when it refuses or when capacity is already out or running,
  // full length before damage.
  if (InfiniteCapacityActive() || isSpawnedMaxCapacity || !CheckInfiniteCapacityCondition()) {
    if (fullLengthPowerupTimer > timeToShowfullLengthPowerupAfter)
      SpawnFullHarvesterPowerUp();
    else
      CheckInfiniteDamageCondition();
  }
}

bool PowerUpAiSystem::CheckIfPowerupsAllowed() const {
  GameManager* gm = gameManager.get();
  if (!gm) return false;
  float m = gm->GetMasteryBarFillAmount();
  // The lower bounds are inside the first two quiet ranges and the upper ones outside: 0.54
  // blocks, 0.62 allows. The last range starts just above 0.96.
  if ((m >= 0.54f && m < 0.62f) || (m >= 0.76f && m < 0.84f) || m > 0.96f) return false;
  GemSpawnSystem* gems = gm->gemSpawnSystem.get();
  return !(gems && gems->showingAnimationSequence);
}

// The turn passes from damage to capacity to width and back when a power-up starts, not when its
// pickup is thrown, so an offer left lying comes again. Cart fill and the capacity timer play no
// part here.
void PowerUpAiSystem::ConditionsForLevelOne() {
  if (SpawnCapacityPowerUpInLevelOne) {
    SpawnInfiniteCapacityPowerUp();
  } else if (SpawnDamagePowerUpInLevelOne) {
    if (!InfiniteDamageActive() && !isSpawnedMaxDamage &&
        timePassedSinceLastPowerUpSpawned > showInfinitePowerUpLevel1AfterSec)
      SpawnMaxDamagePowerUp();
  } else if (SpawnWidthPowerUpInLevelOne) {
    SpawnFullHarvesterPowerUp();
  }
}

void PowerUpAiSystem::OnInfintePowerUpStarted() {
  if (isFirstTimeSell && FirstLevel()) {
    timePassedSinceLastPowerUpSpawned = 0.0f;
    SpawnDamagePowerUpInLevelOne = false;
    SpawnCapacityPowerUpInLevelOne = true;
  }
  // On any level, the next damage offer is back to the shortest wait, 6 seconds by default.
  infiniteDamageTimer = 0.0f;
  infiniteDamageTimeIndex = 0;
}

void PowerUpAiSystem::OnInfinteCapacityUpStarted() {
  if (isFirstTimeSell && FirstLevel()) {
    timePassedSinceLastPowerUpSpawned = 0.0f;
    SpawnCapacityPowerUpInLevelOne = false;
    SpawnWidthPowerUpInLevelOne = true;
  }
}

void PowerUpAiSystem::OnMaWidthPowerUpStarted() {
  if (!FirstLevel()) return;
  SpawnWidthPowerUpInLevelOne = false;
  SpawnDamagePowerUpInLevelOne = true;
  timePassedSinceLastPowerUpSpawned = 0.0f;
}

bool PowerUpAiSystem::CheckInfiniteCapacityCondition() {
  if (StorageFill() >= capacityCapToShowPowerUp &&
      infiniteCapacityTimer > showInfiniteCapacityAfter &&
      timePassedSinceLastPowerUpSpawned > gapBetweenPowerUpsInSec) {
    SpawnInfiniteCapacityPowerUp();
    return true;
  }
  return false;
}

// With the default table the first offer needs more than 6 slow seconds, the next more than 10, up
// to 22. The saved count runs 0, 1, 2: two damage pickups, then a razor blade that sets it back to
// 0. First-level throws bypass the count, as ConditionsForLevelOne calls SpawnMaxDamagePowerUp
// directly.
void PowerUpAiSystem::CheckInfiniteDamageCondition() {
  // The index is a public field, so the clamp keeps it inside the five entries.
  size_t index = static_cast<size_t>(std::clamp(infiniteDamageTimeIndex, 0, 4));
  if (infiniteDamageTimer <= static_cast<float>(infiniteDamageTimes[index]) ||
      InfiniteDamageActive())
    return;
  // The count moves only with a pickup thrown: a refused spawn would spin it
  // (and write the store) every frame.
  if (InfiniteDamageSpawnedTimes() == 2) {
    if (SpawnRazorBlade()) SetInfiniteDamageSpawnedTimes(0);
  } else if (SpawnMaxDamagePowerUp()) {
    SetInfiniteDamageSpawnedTimes(InfiniteDamageSpawnedTimes() + 1);
  }
}

// False means there is no manager, and callers then leave their own flags and timers untouched.
bool PowerUpAiSystem::Spawn(Type type) {
  PowerUpManager* manager = powerUpManager.get();
  if (!manager) return false;
  manager->SpawnPower(type);
  timePassedSinceLastPowerUpSpawned = 0.0f;
  return true;
}

void PowerUpAiSystem::SpawnInfiniteCapacityPowerUp() {
  if (OnPlatform() || isSpawnedMaxCapacity || InfiniteCapacityActive()) return;
  if (!Spawn(Type::InfiniteCapacity)) return;
  isSpawnedMaxCapacity = true;
  CallHook(hooks.resetBoosterTimer);
  infiniteCapacityTimer = 0.0f;
}

bool PowerUpAiSystem::SpawnMaxDamagePowerUp() {
  if (OnPlatform()) return false;
  GameManager* gm = gameManager.get();
  PowerUpManager* manager = powerUpManager.get();
  PlayerController* player = playerController.get();
  // The bar amount is a fraction, while StorageFill below is a percentage.
  if (gm->GetCapacityBarFillAmount() >= 0.9f) return false;
  // Once the first infinite damage has been used up, no more is offered until the player has made
  // a first sale.
  if (manager && manager->firstInfinteDamageUsed && !(player && player->GetIfFirstSaleDone()))
    return false;
  if (!FirstLevel() && StorageFill() >= 86.0f) return false;
  if (AskHook(hooks.showingCapacityBarTutorial, false)) return false;
  if (InfiniteDamageActive() || isSpawnedRazorBlade) return false;
  if (!Spawn(Type::InfiniteDamage)) return false;
  isSpawnedMaxDamage = true;
  CallHook(hooks.resetBoosterTimer);
  infiniteDamageTimer = 0.0f;
  // Each throw lengthens the next wait by one table step, and the last step repeats.
  infiniteDamageTimeIndex = std::min(infiniteDamageTimeIndex + 1, 4);
  return true;
}

// This component listens to the same event, so the raise also clears isSpawnedMaxDamage through
// OnPowerupDestroyed.
void PowerUpAiSystem::DestroyMaxDamagePowerUp() {
  PowerUpManager::DestroyPowerUp.Raise(Type::InfiniteDamage);
}

void PowerUpAiSystem::SpawnFullHarvesterPowerUp() {
  if (OnPlatform() || isSpawnedFullLength || FullLengthActive() ||
      timePassedSinceLastPowerUpSpawned <= gapBetweenPowerUpsInSec)
    return;
  if (!Spawn(Type::FullLengthHarvester)) return;
  fullLengthPowerupTimer = 0.0f;
  isSpawnedFullLength = true;
}

// Refuses while a damage pickup is out, as SpawnMaxDamagePowerUp does for a razor blade. It
// restarts the shared damage timer but keeps the index, so the next wait is no longer than this
// one.
bool PowerUpAiSystem::SpawnRazorBlade() {
  if (OnPlatform() || StorageFill() >= 86.0f || isSpawnedRazorBlade || isSpawnedMaxDamage ||
      timePassedSinceLastPowerUpSpawned <= gapBetweenPowerUpsInSec)
    return false;
  if (!Spawn(Type::RazorBlade)) return false;
  infiniteDamageTimer = 0.0f;
  isSpawnedRazorBlade = true;
  return true;
}

bool PowerUpAiSystem::SpawnMagnet() {
  // The gap is measured on the magnet's own timer here, not on the time since the last pickup.
  if (OnPlatform() || magnetTimer < gapBetweenPowerUpsInSec || StorageFill() >= 80.0f ||
      isSpawnedMagnet)
    return false;
  if (!Spawn(Type::Magnet)) return false;
  magnetTimer = 0.0f;
  // The permission is used up by the throw; DecideToShowMagnet has to grant it again.
  if (PowerUpManager* manager = powerUpManager.get()) manager->SetShowMagnet(false);
  isSpawnedMagnet = true;
  return true;
}

void PowerUpAiSystem::OnPowerupDestroyed(Type type) {
  switch (type) {
    case Type::InfiniteCapacity:
      isSpawnedMaxCapacity = false;
      break;
    case Type::InfiniteDamage:
      isSpawnedMaxDamage = false;
      break;
    case Type::FullLengthHarvester:
      isSpawnedFullLength = false;
      break;
    case Type::RazorBlade:
      isSpawnedRazorBlade = false;
      break;
    case Type::Magnet:
      isSpawnedMagnet = false;
      break;
  }
}

// The isSpawned flags are left alone, since they follow the pickups themselves and wait for
// DestroyPowerUp.
void PowerUpAiSystem::ResetTimers() {
  infiniteDamageTimer = 0.0f;
  infiniteDamageTimeIndex = 0;
  timePassedSinceEnteringLevel = 0.0f;
  timePassedSinceLastPowerUpSpawned = 0.0f;
  fullLengthPowerupTimer = 0.0f;
  infiniteCapacityTimer = 0.0f;
  magnetTimer = 0.0f;
  // DecideToShowMagnet compares this count, so a magnet has to be earned afresh in the next level.
  if (GameManager* gm = gameManager.get()) gm->pickablesInField = 0;
  if (PowerUpManager* manager = powerUpManager.get()) manager->SetShowMagnet(false);
}

}  // namespace game::PowerUps

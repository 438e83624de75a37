/*
 * Keeps the running state of the power-ups and tells the rest of the game about it through static
 * events. SpawnPower only makes the pickup; a power-up runs from OnPowerUpStarted until
 * EndPowerUp, which set and clear the active flags and raise the matching event. Packs saved in
 * the store enter by the same door, through StartPowerups, and make EndPowerUp leave their
 * power-up on.
 */
#include "game/powerups/PowerUpManager.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/time/Task.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/core/GameManager.h"
#include "game/hub/UIManager.h"
#include "game/model/SavedKeys.h"
#include "game/offers/IAPManager.h"

namespace game {

using Type = GameEnums::PowerUpType;

// The first manager to wake holds the shared pointer, and OnDestroy clears it only for that one,
// so a second manager going away does not unset it.
void PowerUpManager::Awake() {
  if (!_instance) _instance = this;
}

void PowerUpManager::OnDestroy() {
  if (_instance == this) _instance = nullptr;
}

void PowerUpManager::Start() {
  StartTask(StartPowerupsSoon());
  // A pack bought while playing turns its power-up on at once.
  if (IAPManager* iap = iapManager.get()) {
    // The handler rereads the saved packs instead of trusting the event, so the pack must be
    // stored before the event is raised. Packs already held raise their start events again.
    for (engine::Event<>* granted :
         {&iap->onInfiniteCapacityPurchasedSuccessfully,
          &iap->onSpecialInfiniteCapacityPurchasedSuccessfully,
          &iap->onMaxWidthPurchasedSuccessfully, &iap->onSpecialMaxWidthPurchasedSuccessfully})
      granted->Subscribe(this, [this] { StartPowerups(); });
  }
}

// Listeners such as PowerUpAiSystem connect in their own Start; raising the start events at once
// could miss those that have not started yet.
engine::Task PowerUpManager::StartPowerupsSoon() {
  co_await engine::WaitForSeconds(0.5);
  StartPowerups();
}

bool PowerUpManager::PermanentCapacity() const {
  return Saved<int>(world().store(), keys::kInfiniteCapacityPack).Get() == 1;
}

bool PowerUpManager::PermanentWidth() const {
  return Saved<int>(world().store(), keys::kMaxWidthPack).Get() == 1;
}

void PowerUpManager::StartPowerups() {
  if (PermanentCapacity()) OnPowerUpStarted(Type::InfiniteCapacity);
  if (PermanentWidth()) OnPowerUpStarted(Type::FullLengthHarvester);
}

engine::GameObject* PowerUpManager::SpawnPower(Type type) {
  const PickupFactory* made = nullptr;
  switch (type) {
    case Type::InfiniteCapacity:
      made = &infiniteCapacity;
      break;
    case Type::InfiniteDamage:
      made = &infiniteDamage;
      break;
    case Type::FullLengthHarvester:
      made = &infiniteSize;
      break;
    case Type::RazorBlade:
      made = &razorBlades;
      break;
    case Type::Magnet:
      made = &magnet;
      break;
    default:
      return nullptr;  // not a power-up
  }
  GameManager* gm = gameManager.get();
  engine::GameObject* harvester = gm ? gm->harvester.get() : nullptr;
  // An unset template and a missing harvester both end here, before the analytics and the count,
  // so neither records a pickup that was not made.
  if (!*made || !harvester) {
    engine::Log::Warn("PowerUpManager: no pickup of ", GameEnums::Name(type), " to throw");
    return nullptr;
  }
  // The cast carries the number over, so both enumerations must give a kind the same value.
  if (AnalyticsManager* a = analytics.get())
    a->LogBoosterSpawned(static_cast<GameEnums::AnalyticsBoosterType>(type));
  ++pickupsSpawned;
  return (*made)(world(), harvester->transform().position());
}

// The flag is set before the event is raised, so a listener that reads it already sees the
// power-up on. Razor blade and magnet have no flag and raise only their event.
void PowerUpManager::OnPowerUpStarted(Type type) {
  switch (type) {
    case Type::InfiniteCapacity:
      isInfiniteCapacityActive = true;
      OnInfiniteCapacityPowerUpStarted.Raise();
      break;
    case Type::InfiniteDamage:
      isInfiniteDamageActive = true;
      OnInfintePowerUpStarted.Raise();
      break;
    case Type::FullLengthHarvester:
      isFullLengthActive = true;
      OnHarvesterWidthPowerUpBegin.Raise();
      break;
    case Type::RazorBlade:
      OnRazorBladeBegin.Raise();
      break;
    case Type::Magnet:
      OnMagnetPowerupStarted.Raise();
      break;
    default:
      break;  // not a power-up: nothing happens
  }
}

void PowerUpManager::EndPowerUp(Type type) {
  switch (type) {
    case Type::FullLengthHarvester:
      // With the pack owned, the end is ignored altogether: the flag stays set and no end event
      // goes out.
      if (PermanentWidth()) return;
      isFullLengthActive = false;
      OnHarvesterWidthPowerUpEnd.Raise();
      break;
    case Type::InfiniteCapacity:
      if (PermanentCapacity()) return;
      isInfiniteCapacityActive = false;
      OnInfiniteCapacityPowerUpEnded.Raise();
      break;
    case Type::InfiniteDamage: {
      isInfiniteDamageActive = false;
      OnInfiniteDamagePowerUpEnded.Raise();
      GameManager* gm = gameManager.get();
      // The flag makes this happen once, and only on the first level. It also makes
      // PowerUpAiSystem hold back further damage pickups until the first sale.
      if (!firstInfinteDamageUsed && gm && gm->Level() == 0) {
        StartTask(CapacityBarTutorialLater());
        firstInfinteDamageUsed = true;
      }
      DestroyPowerUp.Raise(Type::FullLengthHarvester);
      break;
    }
    default:
      break;  // the razor blade and the magnet end on their own
  }
}

engine::Task PowerUpManager::CapacityBarTutorialLater() {
  co_await engine::WaitForSeconds(3.0);
  StartCapacityBarTutorial();
}

bool PowerUpManager::IsAnyPowerUpEnabled() const {
  // Infinite power is always time-limited, whatever the packs hold.
  bool capacityTimed = isInfiniteCapacityActive && !PermanentCapacity();
  // With the width pack owned, isFullLengthActive stays true but does not count here.
  bool widthTimed = isFullLengthActive && !PermanentWidth();
  return isInfiniteDamageActive || widthTimed || capacityTimed;
}

// The count must exceed the limit, so by default the 11th pickable grants the magnet. This only
// ever grants; SetShowMagnet(false) takes it back.
void PowerUpManager::DecideToShowMagnet() {
  if (GameManager* gm = gameManager.get())
    if (gm->pickablesInField > showMagnetAfterPickables) showMagnet = true;
}

void PowerUpManager::StartCapacityBarTutorial() {
  if (uiManager.get()) uiManager.get()->OnShowCapacityBarTutorial.Raise();
}

int PowerUpManager::GetStarterPackTime() const {
  return Saved<int>(world().store(), std::string(keys::kFiveMinutesBoosterTime.name),
                    StarterPackTime)
      .Get();
}

}  // namespace game

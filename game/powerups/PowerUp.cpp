/*
 * Carries a power-up from its throw to its removal. Start connects the events and launches
 * FlyAndLand; PowerUpLanded then opens the panel and starts the display countdown, and from there
 * Update spins the object and looks for the player. Removal goes through the static DestroyPowerUp
 * event, whose handler sets leaving_ so that landing, updates and repeated events do nothing more.
 */
#include "game/powerups/PowerUp.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Easing.h"
#include "engine/time/Tween.h"
#include "engine/time/TweenManager.h"
#include "game/core/GameManager.h"
#include "game/model/SavedKeys.h"
#include "game/powerups/PowerUpManager.h"
#include "game/util/TolvaUtils.h"

namespace game {

using Type = GameEnums::PowerUpType;

void PowerUp::Start() {
  hooks_ += PowerUpManager::OnPowerUpUiClosed.Connect(this, &PowerUp::PowerUpUiClosed);
  hooks_ += PowerUpManager::DestroyPowerUp.Connect(this, &PowerUp::DestroyPowerUp);
  StartTask(FlyAndLand());
}

void PowerUp::OnDestroy() { UnHookEvents(); }

engine::Vec3 PowerUp::LandingPoint(engine::Vec3 from) const {
  // Drawing a number changes the world's generator, hence the cast in a const method.
  engine::Random& random = const_cast<engine::World&>(world()).random();
  GameManager* gm = gameManager.get();
  engine::GameObject* harvester = gm ? gm->harvester.get() : nullptr;
  engine::Vec3 forward = harvester ? harvester->transform().forward() : engine::Vec3(0, 0, 1);
  forward.y = 0.0f;
  PowerUpManager* manager = powerUpManager.get();
  bool boundary = manager && manager->IsBoundaryAhead();
  float r1 = random.Range(-0.5f, 0.5f);
  float r2 = random.Range(-0.5f, 0.5f);
  // A negative distance lands it behind its start. With forward (0, 0, 1), a start at z 10 and r2
  // at 0.3, a distance of 4.2 gives z 14.5, while -1.2 at a boundary gives 9.1.
  float d = boundary ? random.Range(-1.5f, -1.0f) : random.Range(4.0f, 4.5f);
  engine::Vec3 landing = from + engine::Vec3(r1, 0.0f, r2) + forward * d;
  // Keeps the landing off negative z: -0.4 becomes 1, not 0.
  if (landing.z < 0.0f) landing.z = 1.0f;
  return landing;
}

engine::Task PowerUp::FlyAndLand() {
  engine::Vec3 from = transform().position();
  engine::Vec3 to = LandingPoint(from);
  StartTask(TolvaUtils::LerpPositionProjectileWithBounce(&gameObject(), from, to, 0.5f, 4.0f, 0.0f,
                                                         false));
  co_await engine::WaitForSeconds(0.8);
  PowerUpLanded();
  co_await engine::WaitForSeconds(0.2);
  TurnBackOn();
}

bool PowerUp::HarvesterOnPlatform() const {
  GameManager* gm = gameManager.get();
  return gm && gm->HarvesterOnPlatform();
}

void PowerUp::PowerUpLanded() {
  if (leaving_) return;
  if (HarvesterOnPlatform()) {
    engine::Log::Info("Powerup Destroyed");
    // Raised as an event, not called directly, so this object gets it back through the handler
    // connected in Start.
    PowerUpManager::DestroyPowerUp.Raise(powerUpType);
    return;
  }
  PowerUpManager* manager = powerUpManager.get();
  // Without a manager the power-up stays for 10 seconds.
  StartTask(DestroyAfter(manager ? manager->GetPowerUpDisplayTime() : 10.0f));
  if (GameManager* gm = gameManager.get()) gm->ShowPowerUpPanel(powerUpType);
  shouldShowPopup = true;
  enteredPowerUp = true;
  powerUpLanededOnField = true;
}

engine::Task PowerUp::DestroyAfter(float seconds) {
  co_await engine::WaitForSeconds(seconds);
  PowerUpManager::DestroyPowerUp.Raise(powerUpType);
}

void PowerUp::Update() {
  if (!powerUpLanededOnField || leaving_) return;
  GameManager* gm = gameManager.get();
  if (gm && gm->HarvesterOnPlatform()) gm->HidePowerUpPanel();
  float dt = world().time().frameTime();
  transform().Rotate(axis * (speed * dt));
  if (enteredPowerUp) timeSinceEnteredPowerup += dt;
  if (!shouldTurnOff) CheckForPlayer();
}

void PowerUp::CheckForPlayer() {
  auto* collider = gameObject().GetComponent<engine::Collider>();
  engine::Vec3 centre = collider ? collider->bounds().center() : transform().position();
  engine::RaycastHit hit;
  bool found =
      engine::Physics::SphereCast(world(), centre, 2.0f, transform().forward(), m_MaxDistance,
                                  layerMask, &hit, engine::QueryTriggers::Collide);
  GameManager* gm = gameManager.get();
  if (found && !isClosedPowerUpByUser) {
    // The panel is requested only when shouldShowPopup was still false, so not again on each frame
    // the player stays in reach.
    if (gm && !shouldShowPopup) gm->ShowPowerUpPanel(powerUpType);
    shouldShowPopup = true;
    enteredPowerUp = true;
  } else if (!found && shouldShowPopup && timeSinceEnteredPowerup >= closePopupAfterSeconds) {
    // Losing the player is not enough: the panel also stays until timeSinceEnteredPowerup has
    // reached closePopupAfterSeconds.
    if (gm) gm->HidePowerUpPanel();
    shouldShowPopup = false;
    enteredPowerUp = false;
    isClosedPowerUpByUser = false;
  }
}

void PowerUp::UnHookEvents() { hooks_.Clear(); }

void PowerUp::DestroyPowerUp(Type type) {
  // The event reaches power-ups of other types too, so each one answers only to its own type, and
  // only once.
  if (type != powerUpType || leaving_) return;
  leaving_ = true;
  shouldShowPopup = false;
  shouldTurnOff = true;
  UnHookEvents();
  Saved<int>(world().store(), keys::MetKey(powerUpType), 0).Set(1);
  if (GameManager* gm = gameManager.get()) {
    gm->ShowPowerUpUIButtons();
    gm->HidePowerUpPanel();
  }
  // A DestroyAfter still waiting would raise the event again later and could take away a newer
  // power-up of the same type.
  StopAllTasks();
  engine::Tween::Of(world()).Scale(gameObject().handle(), 0.0f, 0.4f).ease(engine::Ease::InBack);
  // Gone when the shrink ends, even when a level change cancels it.
  world().Destroy(&gameObject(), 0.4f);
}

}  // namespace game

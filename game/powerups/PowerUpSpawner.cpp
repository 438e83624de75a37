/*
 * Answers contact with an object tagged Player by asking PowerUpManager for a pickup, then
 * switches its own object off so it fires once.
 */
#include "game/powerups/PowerUpSpawner.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/powerups/PowerUpManager.h"

namespace game {

void PowerUpSpawner::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  if (PowerUpManager* manager = powerUpManager.get()) manager->SpawnPower(powerUpType);
  gameObject().SetActive(false);
}

}  // namespace game

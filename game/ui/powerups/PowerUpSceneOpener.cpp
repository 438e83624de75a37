#include "game/ui/powerups/PowerUpSceneOpener.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/core/GameManager.h"
#include "game/powerups/PowerUp.h"
#include "game/powerups/PowerUpManager.h"
#include "game/ui/powerups/PowerUpUIPanel.h"

namespace game {

// In the first frame, after every manager has started.
void PowerUpSceneOpener::Update() {
  if (thrown_) return;
  GameManager* gm = gameManager.get();
  auto* panel = world().FindObjectOfType<PowerUpUIPanel>();
  auto* manager = world().FindObjectOfType<PowerUpManager>();
  if (!gm || !panel || !manager) {
    world().Destroy(this);
    return;
  }
  thrown_ = true;
  gm->DisablePlayerControl();
  gm->harvesterOnPlatform = false;
  // A long run, so that the countdown still shows when the picture is taken.
  manager->powerUpTime = 59.0f;
  manager->powerUpDisplayTime = 1000.0f;
  panel->currentPowerUpType = GameEnums::PowerUpType::InfiniteCapacity;
  panel->AnimateUI();
  // The offer stays up although the harvester keeps away from the pickup.
  if (engine::GameObject* pickup = manager->SpawnPower(GameEnums::PowerUpType::InfiniteDamage))
    if (auto* p = pickup->GetComponent<PowerUp>()) p->closePopupAfterSeconds = 1.0e6f;
}

}  // namespace game

#include "game/ui/upgrade/UpgradeScreenOpener.h"

#include "engine/scene/World.h"
#include "game/core/GameManager.h"

namespace game {

// In the first frame, after every manager has started.
void UpgradeScreenOpener::Update() {
  if (GameManager* gm = gameManager.get()) {
    gm->ShowHarvestUpgradeScreen();
    gm->DisablePlayerControl();
  }
  world().Destroy(this);
}

}  // namespace game

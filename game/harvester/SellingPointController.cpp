/*
 * Ties a selling point to the level cycle: while enabled it listens for the game manager's success
 * event, which destroys the children of the sold pile and resets the flag saved under this point's
 * store number.
 */
#include "game/harvester/SellingPointController.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "game/core/GameManager.h"
#include "game/model/SavedKeys.h"

namespace game {

void SellingPointController::OnEnable() {
  if (GameManager* gm = gameManager.get()) {
    // OnDisable unsubscribes through this handle, so reassigning gameManager in between cannot
    // leave the handler on the old manager.
    gm_ = gm->handleAs<GameManager>();
    gm->OnLevelSuccess.Add(this, &SellingPointController::DeleteObjects);
  }
}

void SellingPointController::OnDisable() {
  if (GameManager* gm = gm_.get())
    gm->OnLevelSuccess.Remove(this, &SellingPointController::DeleteObjects);
}

int SellingPointController::Activated() const {
  return Saved<int>(world().store(), keys::SellingPointKey(storeNumber), 0);
}

void SellingPointController::SetActivated(int value) {
  Saved<int>(world().store(), keys::SellingPointKey(storeNumber), 0).Set(value);
}

void SellingPointController::DeleteObjects() {
  engine::Log::Info("DeleteObjects");
  if (engine::GameObject* pile = HayStorePos.get())
    for (engine::Transform* child : pile->transform().children())
      world().Destroy(&child->gameObject());
  SetActivated(0);
}

}  // namespace game

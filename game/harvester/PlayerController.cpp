// The cart controller's movement switch.
#include "game/harvester/PlayerController.h"

#include "engine/scene/GameObject.h"
#include "game/harvester/JoystickMovement.h"

namespace game {

void PlayerController::ToggleMovement(bool toggle) {
  auto *steering = gameObject().GetComponent<JoystickMovement>();
  if (!steering)
    return;
  if (!toggle)
    steering->StopHarvester();
  steering->SetEnabled(toggle);
}

void PlayerController::StopHarvesterMovement() {
  if (auto *steering = gameObject().GetComponent<JoystickMovement>())
    steering->StopHarvester();
}

} // namespace game

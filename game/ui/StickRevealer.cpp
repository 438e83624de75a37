/*
 * Holds the stick's look hidden until a touch is seen, then keeps it shown.
 */
#include "game/ui/StickRevealer.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/VirtualJoystick.h"

namespace game {

void StickRevealer::Update() {
  engine::GameObject* shown = looks.get();
  if (!shown) return;
  // Once true it is not read from the stick again, so letting go does not hide it.
  if (!touched_) touched_ = stick && stick->isHeld();
  if (shown->activeSelf() != touched_) shown->SetActive(touched_);
}

}  // namespace game

// The harvester's cart controller. For now it holds only what the steering
// and the game manager need from it - the speed-ratio event and switching
// the steering on and off; the cart, its items and sales join it later.
#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace game {

class PlayerController : public engine::Component {
public:
  // Raised by the steering with its moving speed / its default moving speed.
  static inline engine::Event<float> OnHarvesterSpeedChanged;

  // False stops the harvester first, so it does not coast while disabled.
  void ToggleMovement(bool toggle);
  void StopHarvesterMovement();
};

} // namespace game

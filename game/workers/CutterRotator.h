// Spins a worker's blade about its vertical axis.
#pragma once

#include "engine/scene/Component.h"

namespace game::Worker_AI {

class CutterRotator : public engine::Component {
 public:
  void Update() override;

  float speed = 100.0f;  // degrees per second
};

}  // namespace game::Worker_AI

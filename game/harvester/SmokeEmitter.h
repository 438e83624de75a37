// The harvester's exhaust: small grey puffs that rise, grow and fade, given
// off at `rateOverTime` puffs a second (0 gives none).
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace game {

class SmokeEmitter : public engine::Component {
 public:
  static constexpr float kPuffSeconds = 1.0f;

  void Update() override;

  float rateOverTime = 1.0f;
  float puffSize = 0.25f;
  engine::Vec4 color{0.55f, 0.55f, 0.55f, 1.0f};

 private:
  float due_ = 0.0f;
};

}  // namespace game

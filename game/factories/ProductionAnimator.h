// A factory level's production animation: a wheel that turns once and a
// press that goes down and up once per cycle. The factory sets the speed so
// that one cycle lasts one unit; disabled, the parts stand still.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace game {

class ProductionAnimator : public engine::Component {
 public:
  void Awake() override;
  void Update() override;

  // Seconds of one cycle at speed 1.
  float clipLength() const { return clipLength_; }
  void SetClipLength(float seconds) { clipLength_ = seconds > 0.0f ? seconds : 1.0f; }
  float speed = 1.0f;
  // Cycles played since the animation was made.
  double cycles() const { return cycles_; }

  engine::Handle<engine::GameObject> wheel;
  engine::Handle<engine::GameObject> press;
  float pressTravel = 0.4f;

 private:
  float clipLength_ = 1.0f;
  double cycles_ = 0.0;
  engine::Vec3 pressRest_{0.0f};
};

}  // namespace game

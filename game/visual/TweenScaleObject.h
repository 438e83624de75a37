// Pulses its object's scale between two sizes, frame by frame: once, or back
// and forth. It restarts each time its object becomes active and on Play().
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "game/visual/TweenType.h"

namespace game {

class TweenScaleObject : public engine::Component {
 public:
  void Awake() override;
  void OnEnable() override { Play(); }
  void Update() override;

  void Play();

  engine::Vec3 initialScale{1.0f};
  engine::Vec3 finalScale{1.0f};
  TweenType tweenType = TweenType::Once;
  float duration = 1.0f;

  float lerpPercent = 0.0f;
  float lerpSpeed = 1.0f;
  bool isScalingUp = true;
};

}  // namespace game

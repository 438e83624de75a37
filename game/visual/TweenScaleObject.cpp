#include "game/visual/TweenScaleObject.h"

#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace game {

void TweenScaleObject::Awake() {
  isScalingUp = true;
  lerpSpeed = 1.0f / duration;
}

// Starts rising at once: with the flag clear the first step goes up.
void TweenScaleObject::Play() {
  lerpPercent = 0.0f;
  isScalingUp = false;
  transform().SetLocalScale(initialScale);
}

void TweenScaleObject::Update() {
  StepLerpPercent(tweenType, world().time().frameTime() * lerpSpeed, lerpPercent, isScalingUp);
  transform().SetLocalScale(engine::Lerp(initialScale, finalScale, lerpPercent));
}

}  // namespace game

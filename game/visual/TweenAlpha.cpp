/*
 * Fades the alpha of one target on its object: a mesh renderer, else a text, else an image. Awake
 * looks for them and OnEnable resets the tween. If asked to, OnEnable also starts InitialFade,
 * which raises the alpha from 0 to initialAlphaValue while isInitialLerpStarted holds Update back;
 * after that Update moves the alpha between the initial and final values.
 */
#include "game/visual/TweenAlpha.h"

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace game {

void TweenAlpha::Awake() {
  // The share of the fade done per second: a duration of 2 gives 0.5. It must not be 0.
  lerpSpeed = 1.0f / duration;
  if (auto* s = gameObject().GetComponent<engine::MeshRenderer>(); s && s->sharedMaterial()) {
    sprite_ = s;
    s->material().SetBlendMode(engine::BlendMode::AlphaBlend);  // its own copy, blended
  }
  if (auto* t = gameObject().GetComponent<engine::Text>()) text_ = t;
  if (auto* i = gameObject().GetComponent<engine::Image>()) image_ = i;
}

void TweenAlpha::OnEnable() {
  lerpPercent = 0.0f;
  isAlphaValueGoingUp = true;
  isInitialLerpStarted = false;
  if (isToLerpToInitialValueOnStart) {
    // Raised before the task starts, because the task itself clears it, without any wait if there
    // is no target.
    isInitialLerpStarted = true;
    SetTargetAlpha(0.0f);
    StartTask(InitialFade());
  } else {
    SetTargetAlpha(initialAlphaValue);
  }
}

engine::Task TweenAlpha::InitialFade() {
  if (HasTarget()) {
    while (initialAlphaValue > TargetAlpha()) {
      co_await engine::EndOfFrame();
      // A little past the goal, so that the last step lands on it.
      float step = lerpSpeed * world().time().frameTime();
      SetTargetAlpha(engine::MoveTowards(TargetAlpha(), initialAlphaValue + 0.05f, step));
    }
  }
  isInitialLerpStarted = false;
}

void TweenAlpha::Update() {
  if (isInitialLerpStarted || !HasTarget()) return;
  StepLerpPercent(tweenType, world().time().frameTime() * lerpSpeed, lerpPercent,
                  isAlphaValueGoingUp);
  SetTargetAlpha(engine::Lerp(initialAlphaValue, finalAlphaValue, lerpPercent));
}

bool TweenAlpha::HasTarget() const { return sprite_ || text_ || image_; }

// Looks at the targets in the same order as SetTargetAlpha. If the two differed, InitialFade would
// watch one component while changing another and might not end.
float TweenAlpha::TargetAlpha() const {
  if (engine::MeshRenderer* s = sprite_.get()) return s->material().color().w;
  if (engine::Text* t = text_.get()) return t->color().w;
  if (engine::Image* i = image_.get()) return i->color().w;
  return 0.0f;
}

// The target's own red, green and blue are kept.
void TweenAlpha::SetTargetAlpha(float alpha) {
  if (engine::MeshRenderer* s = sprite_.get()) {
    s->material().SetAlpha(alpha);
  } else if (engine::Text* t = text_.get()) {
    t->SetAlpha(alpha);
  } else if (engine::Image* i = image_.get()) {
    i->SetAlpha(alpha);
  }
}

}  // namespace game

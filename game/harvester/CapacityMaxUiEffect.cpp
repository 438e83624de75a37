/*
 * An event from the HUD arms the throb, and FixedUpdate then drives the scale until the bar is no
 * longer full or the HUD turns it off.
 */
#include "game/harvester/CapacityMaxUiEffect.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Tween.h"
#include "engine/ui/Image.h"
#include "game/hub/UIManager.h"

namespace game {

void CapacityMaxUiEffect::Start() {
  initialScale = transform().localScale();
  if (UIManager* hud = uiManager.get()) {
    // Remembers which HUD was subscribed to, so OnDestroy leaves that same one even if uiManager
    // changes.
    hud_ = hud;
    hud->OnMaxCapacityVisualsStarted.Add(this, &CapacityMaxUiEffect::ShowFullCapacityVisuals);
  }
}

void CapacityMaxUiEffect::OnDestroy() {
  if (UIManager* hud = hud_.get())
    hud->OnMaxCapacityVisualsStarted.Remove(this, &CapacityMaxUiEffect::ShowFullCapacityVisuals);
}

void CapacityMaxUiEffect::ShowFullCapacityVisuals(bool toggle) {
  if (toggle)
    shouldStart = true;
  else
    RemoveFullCapacity();
}

void CapacityMaxUiEffect::RemoveFullCapacity() {
  shouldStart = false;
  engine::Tween::Of(world()).CancelAll(gameObject().handle());
  transform().SetLocalScale(initialScale);
}

void CapacityMaxUiEffect::FixedUpdate() {
  if (!shouldStart) return;
  engine::Image* fill = capSlider.get();
  if (!fill || fill->fillAmount() != 1.0f) {
    // This also disarms the throb, so a bar that refills waits for the next event.
    RemoveFullCapacity();
    return;
  }
  // At speed 1.5 and time 1 s, t is 0.5; from a scale of 1, s is 0.915.
  float t = engine::PingPong(static_cast<float>(world().time().time()) * speed, 1.0f);
  float s = engine::LerpUnclamped(initialScale.x, kThrobScale, t);
  transform().SetLocalScale({s, s, initialScale.z});
}

}  // namespace game

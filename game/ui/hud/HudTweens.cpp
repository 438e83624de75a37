/*
 * Starts tweens on HUD widgets through the tween manager of the widget's own world and hands back
 * an id the caller can keep. The callbacks hold handles instead of raw pointers, so a tween that
 * outlives its widget writes nothing.
 */
#include "game/ui/hud/HudTweens.h"

#include "engine/scene/GameObject.h"
#include "engine/time/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace game::hud {

int ScaleTo(engine::GameObject* widget, float scale, float seconds, engine::Ease ease,
            float delay) {
  if (!widget) return 0;
  return engine::Tween::Of(widget->world())
      .Scale(widget->handle(), scale, seconds)
      .ease(ease)
      .delay(delay)
      .id();
}

int SlideTo(engine::RectTransform* widget, int axis, float to, float seconds, engine::Ease ease,
            float delay) {
  if (!widget) return 0;
  engine::Handle<engine::RectTransform> h(widget);
  return engine::Tween::Of(widget->world())
      .ValueTo(
          widget->gameObject().handle(),
          [h, axis] { return h ? h->anchoredPosition()[axis] : 0.0f; }, to, seconds,
          [h, axis](float v) {
            if (!h) return;
            // The whole position is read anew at each step and one axis replaced, so slides on x
            // and y can run side by side.
            engine::Vec2 p = h->anchoredPosition();
            p[axis] = v;
            h->SetAnchoredPosition(p);
          })
      .ease(ease)
      .delay(delay)
      .id();
}

int FadeTo(engine::CanvasGroup* group, float from, float to, float seconds) {
  if (!group) return 0;
  engine::Handle<engine::CanvasGroup> h(group);
  return engine::Tween::Of(group->world())
      .Value(group->gameObject().handle(), from, to, seconds,
             [h](float a) {
               if (h) h->SetAlpha(a);
             })
      .id();
}

int Pulse(engine::GameObject* widget, float factor, float legSeconds) {
  if (!widget) return 0;
  // The target comes from the size at the call: from 1.0 with factor 0.85 it is 0.85, but a second
  // pulse begun at 0.9 would aim at 0.765. A full swing there and back takes twice legSeconds.
  engine::Vec3 to = widget->transform().localScale() * factor;
  return engine::Tween::Of(widget->world())
      .Scale(widget->handle(), to, legSeconds)
      .loops(-1, engine::LoopType::PingPong)
      .id();
}

void SetShown(engine::GameObject* widget, bool shown) {
  if (widget) widget->SetActive(shown);
}

}  // namespace game::hud

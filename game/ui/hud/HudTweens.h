// Tweens of HUD widgets the screens share: scaling a widget, sliding one axis
// of its anchored position, fading a canvas group. Each returns the tween's
// id (0 when the widget is gone).
#pragma once

#include "engine/time/Easing.h"

namespace engine {
class CanvasGroup;
class GameObject;
class RectTransform;
}  // namespace engine

namespace game::hud {

int ScaleTo(engine::GameObject* widget, float scale, float seconds,
            engine::Ease ease = engine::Ease::Linear, float delay = 0.0f);
// axis 0 is x, 1 is y.
int SlideTo(engine::RectTransform* widget, int axis, float to, float seconds,
            engine::Ease ease = engine::Ease::Linear, float delay = 0.0f);
int FadeTo(engine::CanvasGroup* group, float from, float to, float seconds);
// Scales between the widget's size now and `factor` times it without end.
int Pulse(engine::GameObject* widget, float factor, float legSeconds);
void SetShown(engine::GameObject* widget, bool shown);

}  // namespace game::hud

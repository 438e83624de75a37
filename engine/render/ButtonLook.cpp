#include "engine/render/ButtonLook.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ButtonLook ButtonLook::Within(const Button& button) const {
  ButtonLook inner = *this;
  inner.tint *= button.displayTint();
  inner.saturation *= button.displaySaturation();
  float s = button.displayScale();
  const RectTransform* rt = button.gameObject().GetComponent<RectTransform>();
  if (s == 1.0f || !rt) return inner;
  // The button's own scale about its centre, then the looks above it.
  Vec2 centre = rt->screenRect().center();
  inner.scale = scale * s;
  inner.offset = offset + centre * (1.0f - s) * scale;
  return inner;
}

}  // namespace engine

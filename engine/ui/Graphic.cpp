/*
 * Gives graphics their lookups: rectangle, nearest canvas, combined alpha and a rectangular hit
 * test that subclasses may narrow.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::Awake() { RectTransform::Require(gameObject()); }

RectTransform* Graphic::rectTransform() const { return gameObject().GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

float Graphic::effectiveAlpha() const {
  // Colour alpha 0.8 under groups of 0.5 and 0.5 gives 0.2.
  return color_.w * CanvasGroup::Resolve(gameObject()).alpha;
}

bool Graphic::Raycast(Vec2 screen) const {
  RectTransform* rt = rectTransform();
  // Without a RectTransform nothing is hit.
  return rt && rt->ContainsScreenPoint(screen);
}

}  // namespace engine

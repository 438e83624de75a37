// Base of the UI widgets that show something (Image, Text). Nothing draws
// itself: the renderer reads these values. A graphic with raycastTarget is
// what taps hit; the tap then goes to the nearest Selectable at or above it.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Component {
 public:
  void Awake() override;

  Vec4 color() const { return color_; }  // RGBA, 0..1
  void SetColor(Vec4 color) { color_ = color; }
  void SetAlpha(float alpha) { color_.w = Clamp01(alpha); }
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool on) { raycastTarget_ = on; }

  RectTransform* rectTransform() const;
  Canvas* canvas() const;
  // Colour alpha times the alpha of the canvas groups above.
  float effectiveAlpha() const;

  // Whether a tap at this screen point lands on the graphic.
  virtual bool Raycast(Vec2 screen) const;

 private:
  Vec4 color_{1.0f};
  bool raycastTarget_ = true;
};

}  // namespace engine

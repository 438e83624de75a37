// A tappable widget: onClick fires when a pointer that pressed it is released
// over it. It hit-tests through the graphics on it or its children.
//
// Its looks while held and while not interactable apply to every graphic of
// the button (its own and its children's) as the renderer draws them: a
// scale about the button's centre and a colour multiplier while pressed; a
// colour multiplier and how much colour is kept (0 greys it out) while
// disabled. A plain button changes nothing.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable {
 public:
  Event<> onClick;

  // Held by a pointer that is over it now, while interactable.
  bool isPressed() const { return pressed_ && IsInteractable(); }
  // Scale the renderer (or a tween) may show while pressed; 1 shows nothing.
  float pressedScale() const { return pressedScale_; }
  void SetPressedScale(float scale) { pressedScale_ = scale > 0.0f ? scale : 1.0f; }
  float displayScale() const { return isPressed() ? pressedScale_ : 1.0f; }
  Vec4 pressedTint() const { return pressedTint_; }
  void SetPressedTint(Vec4 tint) { pressedTint_ = tint; }
  Vec4 disabledTint() const { return disabledTint_; }
  void SetDisabledTint(Vec4 tint) { disabledTint_ = tint; }
  float disabledSaturation() const { return disabledSaturation_; }
  void SetDisabledSaturation(float kept) { disabledSaturation_ = Clamp01(kept); }
  // The colour multiplier and colour kept as drawn now.
  Vec4 displayTint() const;
  float displaySaturation() const { return IsInteractable() ? 1.0f : disabledSaturation_; }
  // A screen's close button: "back" (Escape, a gamepad's east button) taps
  // it while it is on top (see ControlsRouter).
  bool closesOnBack() const { return closesOnBack_; }
  void SetClosesOnBack(bool on) { closesOnBack_ = on; }

  void OnDisable() override { pressed_ = false; }
  void OnPointerDown(const PointerEventData& data) override { pressed_ = true; }
  void OnPointerDrag(const PointerEventData& data) override { pressed_ = data.overPressed; }
  void OnPointerUp(const PointerEventData& data) override { pressed_ = false; }
  void OnPointerClick(const PointerEventData& data) override { onClick.Raise(); }

 protected:
  void OnInteractableLost() override { pressed_ = false; }

 private:
  bool pressed_ = false;
  float pressedScale_ = 1.0f;
  Vec4 pressedTint_{1.0f};
  Vec4 disabledTint_{1.0f};
  float disabledSaturation_ = 1.0f;
  bool closesOnBack_ = false;
};

inline Vec4 Button::displayTint() const {
  if (!IsInteractable()) return disabledTint_;
  return isPressed() ? pressedTint_ : Vec4(1.0f);
}

}  // namespace engine

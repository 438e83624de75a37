// A tappable widget: onClick fires when a pointer that pressed it is released
// over it. It hit-tests through the graphics on it or its children.
#pragma once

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
  bool closesOnBack_ = false;
};

}  // namespace engine

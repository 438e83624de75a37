// Base of the UI widgets that take the pointer (Button, Scrollbar, the
// virtual joystick). The EventSystem hands a press to the nearest Selectable
// at or above the topmost graphic hit, then every move of that pointer, its
// release and, when released over the same widget, a click. A widget that is
// not interactable (itself or through a CanvasGroup) still takes the press,
// so it blocks what lies beneath, but hears nothing of it.
#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Selectable : public Component {
 public:
  bool interactable() const { return interactable_; }
  void SetInteractable(bool on);
  // Interactable here and in every canvas group above.
  bool IsInteractable() const;

  virtual void OnPointerDown(const PointerEventData& data) {}
  virtual void OnPointerDrag(const PointerEventData& data) {}
  // Also sent (with overPressed false) when the touch is cancelled.
  virtual void OnPointerUp(const PointerEventData& data) {}
  virtual void OnPointerClick(const PointerEventData& data) {}

 protected:
  // The widget stopped being interactable; drop any press in progress.
  virtual void OnInteractableLost() {}

 private:
  bool interactable_ = true;
};

}  // namespace engine

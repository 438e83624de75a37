// A bar with a handle that slides along it: value 0..1 is the handle's
// position, size 0..1 its length as a share of the bar. The handle is a
// child of the bar; the bar sets the handle's anchors to match the value.
// Pressing on the handle drags it from where it was grabbed; pressing
// elsewhere on the bar brings the handle's middle to the pointer.
#pragma once

#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

enum class ScrollbarDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Scrollbar : public Selectable {
 public:
  void Awake() override;

  float value() const { return value_; }
  // Clamped and stepped; raises onValueChanged when the value changes.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  float size() const { return size_; }
  void SetSize(float size);
  // 0 or 1 is continuous; otherwise the value moves in that many stops.
  int numberOfSteps() const { return steps_; }
  void SetNumberOfSteps(int steps);
  ScrollbarDirection direction() const { return direction_; }
  void SetDirection(ScrollbarDirection direction);
  void SetHandle(RectTransform* handle);
  RectTransform* handle() const { return handle_.get(); }

  Event<float> onValueChanged;

  void OnPointerDown(const PointerEventData& data) override;
  void OnPointerDrag(const PointerEventData& data) override;

 private:
  bool horizontal() const;
  bool reversed() const;
  float Stepped(float value) const;
  // The pointer's position along the bar, 0 at the start of the direction, 1 at its end.
  float AlongBar(Vec2 screen) const;
  float handleStart() const { return value_ * (1.0f - size_); }
  void DragTo(float along);
  void UpdateHandle();

  float value_ = 0.0f;
  float size_ = 0.2f;
  int steps_ = 0;
  ScrollbarDirection direction_ = ScrollbarDirection::LeftToRight;
  Handle<RectTransform> handle_;
  float grab_ = 0.0f;  // where on the handle the pointer holds it, along the bar
};

}  // namespace engine

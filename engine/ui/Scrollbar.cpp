/*
 * Keeps a value and a handle length, both 0 to 1, and expresses them as the handle's anchors, so
 * the handle follows the bar's size without further work. Pointer positions become a fraction
 * along the bar in AlongBar, then a value in DragTo, and each value change passes through Stepped
 * and UpdateHandle.
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Scrollbar::Awake() {
  RectTransform::Require(gameObject());
  UpdateHandle();
}

bool Scrollbar::horizontal() const {
  return direction_ == ScrollbarDirection::LeftToRight ||
         direction_ == ScrollbarDirection::RightToLeft;
}

bool Scrollbar::reversed() const {
  return direction_ == ScrollbarDirection::RightToLeft ||
         direction_ == ScrollbarDirection::TopToBottom;
}

// With 5 steps there are 4 intervals, so 0.3 becomes round(1.2) / 4 = 0.25. Fewer than 2 steps
// would leave no interval to divide by.
float Scrollbar::Stepped(float value) const {
  value = Clamp01(value);
  if (steps_ < 2) return value;
  float stops = static_cast<float>(steps_ - 1);
  return std::round(value * stops) / stops;
}

void Scrollbar::SetValue(float value) {
  float before = value_;
  SetValueWithoutNotify(value);
  if (value_ != before) onValueChanged.Raise(value_);
}

// NaN or infinity is dropped and the old value stays.
void Scrollbar::SetValueWithoutNotify(float value) {
  if (!std::isfinite(value)) return;
  value_ = Stepped(value);
  UpdateHandle();
}

void Scrollbar::SetSize(float size) {
  size_ = Clamp01(size);
  UpdateHandle();
}

void Scrollbar::SetNumberOfSteps(int steps) {
  steps_ = std::max(steps, 0);
  // Setting the value again moves it to the nearest new stop, and listeners hear of it if that
  // changes it.
  SetValue(value_);
}

void Scrollbar::SetDirection(ScrollbarDirection direction) {
  direction_ = direction;
  UpdateHandle();
}

void Scrollbar::SetHandle(RectTransform* handle) {
  handle_ = Handle<RectTransform>(handle);
  UpdateHandle();
}

void Scrollbar::UpdateHandle() {
  RectTransform* h = handle_.get();
  if (!h) return;
  float start = handleStart();
  // Anchors grow right and up, so a reversed bar mirrors the handle: value 0.25 with size 0.2
  // starts at 0.2, which becomes 0.6 to 0.8.
  float lo = reversed() ? 1.0f - start - size_ : start;
  float hi = lo + size_;
  if (horizontal())
    h->SetAnchors(Vec2(lo, 0.0f), Vec2(hi, 1.0f));
  else
    h->SetAnchors(Vec2(0.0f, lo), Vec2(1.0f, hi));
  h->SetAnchoredPosition(Vec2(0.0f));
  h->SetSizeDelta(Vec2(0.0f));
}

float Scrollbar::AlongBar(Vec2 screen) const {
  RectTransform& bar = RectTransform::Require(gameObject());
  Rect r = bar.rect();
  Vec2 local = bar.ScreenToLocalPoint(screen);
  float length = horizontal() ? r.width : r.height;
  if (!(length > 0.0f)) return 0.0f;
  float t = horizontal() ? (local.x - r.x) / length : (local.y - r.y) / length;
  return reversed() ? 1.0f - t : t;
}

void Scrollbar::OnPointerDown(const PointerEventData& data) {
  float along = AlongBar(data.position);
  float start = handleStart();
  bool onHandle = along >= start && along <= start + size_;
  // Holding half the size off the handle makes DragTo centre it on the pointer, as far as the ends
  // allow.
  grab_ = onHandle ? along - start : size_ * 0.5f;
  if (!onHandle) DragTo(along);
}

void Scrollbar::OnPointerDrag(const PointerEventData& data) { DragTo(AlongBar(data.position)); }

void Scrollbar::DragTo(float along) {
  // The handle's start can travel only the part it does not cover. With size 0.2 and a grab of
  // 0.1, a pointer at 0.5 gives 0.4 / 0.8 = 0.5; a handle filling the bar has no travel and reads
  // 0.
  float room = 1.0f - size_;
  SetValue(room > 0.0f ? (along - grab_) / room : 0.0f);
}

}  // namespace engine

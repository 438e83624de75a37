/*
 * Follows one finger from press to release and turns its offset from a centre into a vector inside
 * the unit circle. OnPointerDown fixes the centre, Track updates the input and the handle, and
 * Release resets both. Centre and offset are in the area's local space, so moving the background
 * means converting through canvas space.
 */
#include "engine/ui/VirtualJoystick.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/ControlsRouter.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void VirtualJoystick::Awake() {
  RectTransform::Require(gameObject());
  // The keyboard and a gamepad steer through the stick.
  world().system<ControlsRouter>();
}

void VirtualJoystick::SetBackground(RectTransform* background) {
  background_ = Handle<RectTransform>(background);
}
void VirtualJoystick::SetHandle(RectTransform* handle) { handle_ = Handle<RectTransform>(handle); }

RectTransform& VirtualJoystick::area() const { return RectTransform::Require(gameObject()); }

// An explicit radius wins, then half the background's width, then the default, so Track never
// divides by zero.
float VirtualJoystick::radius() const {
  if (radius_ > 0.0f) return radius_;
  RectTransform* bg = background_.get();
  float half = bg ? bg->rect().width * 0.5f : 0.0f;
  return half > 0.0f ? half : kDefaultRadius;
}

Vec2 VirtualJoystick::BackgroundCentre() const {
  RectTransform* bg = background_.get();
  return bg ? area().CanvasToLocalPoint(bg->LocalToCanvasPoint(Vec2(0.0f))) : Vec2(0.0f);
}

void VirtualJoystick::MoveBackgroundTo(Vec2 areaPoint) {
  RectTransform* bg = background_.get();
  if (!bg) return;
  Vec2 canvasPoint = area().LocalToCanvasPoint(areaPoint);
  RectTransform* parent = bg->parentRect();
  // The background is positioned in its own parent's space, which may differ from the area's.
  bg->SetLocalPivotPosition(parent ? parent->CanvasToLocalPoint(canvasPoint) : canvasPoint);
}

void VirtualJoystick::OnPointerDown(const PointerEventData& data) {
  if (held_) return;  // a second finger does not take the stick over
  held_ = true;
  pointerId_ = data.pointerId;
  if (mode_ == JoystickMode::Fixed) {
    centre_ = BackgroundCentre();
  } else {
    // Must be saved before MoveBackgroundTo overwrites it, or Release could not put the background
    // back.
    if (RectTransform* bg = background_.get()) restPosition_ = bg->anchoredPosition();
    centre_ = area().ScreenToLocalPoint(data.position);
    MoveBackgroundTo(centre_);
  }
  Track(data.position);
  onDragStart.Raise();
}

void VirtualJoystick::OnPointerDrag(const PointerEventData& data) {
  if (held_ && data.pointerId == pointerId_) Track(data.position);
}

void VirtualJoystick::OnPointerUp(const PointerEventData& data) {
  if (held_ && data.pointerId == pointerId_) Release();
}

void VirtualJoystick::Track(Vec2 screen) {
  Vec2 offset = area().ScreenToLocalPoint(screen) - centre_;
  float r = radius();
  float length = glm::length(offset);
  if (mode_ == JoystickMode::Dynamic && length > r) {
    // With a radius of 100 and a finger 150 away, the centre moves 50 towards it and the offset
    // shrinks to 100, a full push.
    centre_ += offset / length * (length - r);  // drag the stick along behind the finger
    MoveBackgroundTo(centre_);
    offset = offset / length * r;
    length = r;
  }
  input_ = length > r ? offset / length : offset / r;
  if (RectTransform* h = handle_.get()) h->SetAnchoredPosition(input_ * r);
}

// Pointer up, disabling and lost interactability all end here; the held check lets onDragEnd fire
// once per hold. State is reset first, so listeners already see a released stick.
void VirtualJoystick::Release() {
  if (!held_) return;
  held_ = false;
  input_ = Vec2(0.0f);
  if (RectTransform* h = handle_.get()) h->SetAnchoredPosition(Vec2(0.0f));
  if (mode_ != JoystickMode::Fixed)
    if (RectTransform* bg = background_.get()) bg->SetAnchoredPosition(restPosition_);
  onDragEnd.Raise();
}

float VirtualJoystick::Axis(float value, bool snap) const {
  // The dead zone tests the whole push, not one axis: at 0.2, an input of (0.1, 0.5) still reports
  // 0.1 on x.
  if (!active() || glm::length(input_) < deadZone_) return 0.0f;
  return snap ? std::round(value) : value;
}

float VirtualJoystick::Horizontal() const { return Axis(input_.x, snapX_); }
float VirtualJoystick::Vertical() const { return Axis(input_.y, snapY_); }

Vec2 VirtualJoystick::Direction() const {
  // Two snapped axes can give (1, 1), of length 1.41, which is brought back to about (0.71, 0.71).
  Vec2 d(Horizontal(), Vertical());
  float length = glm::length(d);
  return length > 1.0f ? d / length : d;
}

}  // namespace engine

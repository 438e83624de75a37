// The on-screen stick. Its own RectTransform is the touch area (give it a
// raycast-target Image, transparent if need be); an optional background
// ring and a handle inside it show the stick. The handle is a child of the
// background anchored at its centre.
//
// Values: the pointer's offset from the centre divided by the radius, held
// inside the unit circle so a diagonal is never faster than a straight push.
// A push shorter than deadZone (a fraction of the radius) reads 0 on both
// axes; a snapped axis reads -1, 0 or 1 (rounded). Direction() is never
// longer than 1, even with both axes snapped. Released, it reads 0.
// Modes: Fixed keeps the centre where the background is; Floating centres
// the background where the touch began, anywhere in the area, and puts it
// back on release; Dynamic is Floating that also follows a finger dragged
// past the radius.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

enum class JoystickMode { Fixed, Floating, Dynamic };

class VirtualJoystick : public Selectable {
 public:
  static constexpr float kDefaultRadius = 100.0f;

  void Awake() override;
  void OnDisable() override { Release(); }

  void SetBackground(RectTransform* background);
  void SetHandle(RectTransform* handle);
  RectTransform* background() const { return background_.get(); }
  RectTransform* handle() const { return handle_.get(); }

  JoystickMode mode() const { return mode_; }
  void SetMode(JoystickMode mode) { mode_ = mode; }
  // In the area's units; 0 (the default) takes half the background's width.
  float radius() const;
  void SetRadius(float radius) { radius_ = radius > 0.0f ? radius : 0.0f; }
  float deadZone() const { return deadZone_; }
  void SetDeadZone(float deadZone) { deadZone_ = Clamp01(deadZone); }
  bool snapX() const { return snapX_; }
  bool snapY() const { return snapY_; }
  void SetSnapX(bool on) { snapX_ = on; }
  void SetSnapY(bool on) { snapY_ = on; }

  float Horizontal() const;
  float Vertical() const;
  Vec2 Direction() const;
  // The stick's position in the unit circle, before dead zone and snapping.
  Vec2 rawInput() const { return active() ? input_ : Vec2(0.0f); }
  bool isHeld() const { return active(); }
  // The finger that holds the stick, or kNoFinger.
  static constexpr int kNoFinger = -1;
  int fingerId() const { return active() ? pointerId_ : kNoFinger; }

  Event<> onDragStart;
  Event<> onDragEnd;

  void OnPointerDown(const PointerEventData& data) override;
  void OnPointerDrag(const PointerEventData& data) override;
  void OnPointerUp(const PointerEventData& data) override;

 protected:
  void OnInteractableLost() override { Release(); }

 private:
  bool active() const { return held_ && IsInteractable(); }
  RectTransform& area() const;
  Vec2 BackgroundCentre() const;
  void MoveBackgroundTo(Vec2 areaPoint);
  void Track(Vec2 screen);
  void Release();
  float Axis(float value, bool snap) const;

  Handle<RectTransform> background_;
  Handle<RectTransform> handle_;
  JoystickMode mode_ = JoystickMode::Floating;
  float radius_ = 0.0f;
  float deadZone_ = 0.0f;
  bool snapX_ = false;
  bool snapY_ = false;

  bool held_ = false;
  int pointerId_ = 0;
  Vec2 centre_{0.0f};  // in the area's local space
  Vec2 input_{0.0f};
  Vec2 restPosition_{0.0f};  // the background's anchoredPosition before a floating press
};

}  // namespace engine

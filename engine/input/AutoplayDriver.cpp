/*
 * Turns each frame's action into touches on the world's Input: Apply first holds or lifts the
 * stick finger, then plays the taps. Hold asks Placement for a press point only while no finger is
 * down. From then until Lift, press_ and radius_ stay fixed and at_ tracks the last pixel sent.
 */
#include "engine/input/AutoplayDriver.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VirtualJoystick.h"

namespace engine {
namespace {

// Non-finite input counts as no push, and longer vectors are scaled to length 1, so (3, 4) becomes
// (0.6, 0.8).
Vec2 HeldInUnitCircle(Vec2 v) {
  if (!std::isfinite(v.x) || !std::isfinite(v.y)) return Vec2(0.0f);
  float length = glm::length(v);
  return length > 1.0f ? v / length : v;
}

}  // namespace

AutoplayDriver::AutoplayDriver(World &world, Handle<VirtualJoystick> stick) : world_(world), stick_(stick) {}

std::optional<StickPlacement> AutoplayDriver::Placement() const {
  VirtualJoystick *stick = stick_.get();
  if (!stick || !stick->gameObject().activeInHierarchy() || !stick->IsInteractable()) return std::nullopt;
  RectTransform &area = RectTransform::Require(stick->gameObject());
  Vec2 local;
  RectTransform *bg = stick->background();
  if (stick->mode() == JoystickMode::Fixed && bg) {
    local = area.CanvasToLocalPoint(bg->LocalToCanvasPoint(Vec2(0.0f)));
  } else {
    // The rest point is a fraction of the area: in a 200 by 100 rect it lies 100 across and 15 up
    // from the rect's origin.
    Rect r = area.rect();
    local = Vec2(r.x + r.width * kRestPoint.x, r.y + r.height * kRestPoint.y);
  }
  StickPlacement p;
  p.press = area.LocalToScreenPoint(local);
  // Projecting a second point one stick radius to the right gives the reach in screen pixels, with
  // the scale between local and screen space included.
  p.radius = glm::length(area.LocalToScreenPoint(local + Vec2(stick->radius(), 0.0f)) - p.press);
  // A press that lands on another widget would press that one instead.
  Graphic *top = world_.system<EventSystem>().RaycastTop(p.press);
  Transform *hit = top ? &top->gameObject().transform() : nullptr;
  if (!hit || !(hit == &stick->transform() || hit->IsChildOf(stick->transform()))) return std::nullopt;
  return p;
}

void AutoplayDriver::Apply(const AutoplayAction &action) {
  if (action.stick)
    Hold(*action.stick);
  else
    Lift();
  for (Vec2 tap : action.taps) Tap(tap);
}

void AutoplayDriver::Hold(Vec2 deflection) {
  if (!holding_) {
    std::optional<StickPlacement> placement = Placement();
    if (!placement) {
      // Warns once per driver, not on each frame in which the stick stays unavailable.
      if (!warnedCovered_ && stick_) {
        warnedCovered_ = true;
        Log::Warn("autoplay: the stick cannot be pressed now (hidden, locked or covered)");
      }
      return;
    }
    // The stick centres where the finger lands, so the press point and the
    // reach stay put for the whole hold.
    press_ = glm::round(placement->press);
    radius_ = placement->radius;
    at_ = press_;
    world_.system<Input>().BeginTouch(kStickFinger, press_.x, press_.y);
    holding_ = true;
    ++presses_;
  } else if (!Pressable()) {
    // Cover by another widget is tested only before the press; during a hold, only a stick that is
    // gone, inactive or not interactable ends it.
    Lift();
    return;
  }
  // A finger reports whole pixels; the same pixel is no move.
  Vec2 target = glm::round(press_ + HeldInUnitCircle(deflection) * radius_);
  if (target != at_) {
    world_.system<Input>().MoveTouch(kStickFinger, target.x, target.y);
    at_ = target;
  }
}

bool AutoplayDriver::Pressable() const {
  VirtualJoystick *stick = stick_.get();
  return stick && stick->gameObject().activeInHierarchy() && stick->IsInteractable();
}

void AutoplayDriver::Lift() {
  if (!holding_) return;
  world_.system<Input>().EndTouch(kStickFinger, at_.x, at_.y);
  holding_ = false;
}

// Finger ids repeat after eight taps: with taps_ at 9 the id is 101 + 9 % 8 = 102.
void AutoplayDriver::Tap(Vec2 screen) {
  if (!std::isfinite(screen.x) || !std::isfinite(screen.y)) return;
  // A fresh finger per tap, so a tap never waits on the previous one's release.
  int id = kFirstTapFinger + taps_ % kTapFingers;
  Input &input = world_.system<Input>();
  input.BeginTouch(id, screen.x, screen.y);
  // Input queues this release while the touch is in its Began phase, so the press stays visible
  // for the current frame.
  input.EndTouch(id, screen.x, screen.y);
  ++taps_;
}

}  // namespace engine

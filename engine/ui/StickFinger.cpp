/*
 * Turns a wanted deflection into touch events on Input. Hold asks Placement for a press point and
 * reach when no touch is down, begins the touch, then moves it as the deflection changes; Lift
 * ends it. Press point and reach are kept from press to lift.
 */
#include "engine/ui/StickFinger.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VirtualJoystick.h"

namespace engine {
namespace {

// A push of (3, 4) becomes (0.6, 0.8), and a non-finite one counts as no push.
Vec2 HeldInUnitCircle(Vec2 v) {
  if (!std::isfinite(v.x) || !std::isfinite(v.y)) return Vec2(0.0f);
  float length = glm::length(v);
  return length > 1.0f ? v / length : v;
}

bool Pressable(VirtualJoystick* stick) {
  return stick && stick->gameObject().activeInHierarchy() && stick->IsInteractable();
}

}  // namespace

std::optional<StickPlacement> StickFinger::Placement(World& world, VirtualJoystick* stick) {
  if (!Pressable(stick)) return std::nullopt;
  RectTransform& area = RectTransform::Require(stick->gameObject());
  Vec2 local;
  RectTransform* bg = stick->background();
  if (stick->mode() == JoystickMode::Fixed && bg) {
    // Goes through canvas space because the background need not be a direct child of the area.
    local = area.CanvasToLocalPoint(bg->LocalToCanvasPoint(Vec2(0.0f)));
  } else {
    Rect r = area.rect();
    local = Vec2(r.x + r.width * kRestPoint.x, r.y + r.height * kRestPoint.y);
  }
  StickPlacement p;
  p.press = area.LocalToScreenPoint(local);
  // Measuring between two mapped points brings in each scale on the way: a radius of 100 at a
  // total scale of 2 gives 200 pixels.
  p.radius = glm::length(area.LocalToScreenPoint(local + Vec2(stick->radius(), 0.0f)) - p.press);
  // A press that lands on another widget would press that one instead.
  Graphic* top = world.system<EventSystem>().RaycastTop(p.press);
  Transform* hit = top ? &top->gameObject().transform() : nullptr;
  if (!hit || !(hit == &stick->transform() || hit->IsChildOf(stick->transform())))
    return std::nullopt;
  return p;
}

// The first call can both begin and move the touch. With a reach of 200 pixels, a deflection of
// (0.6, 0) drags it 120 to the right. If the stick stops being pressable during a hold, the touch
// is ended and the result is false.
bool StickFinger::Hold(VirtualJoystick* stick, Vec2 deflection) {
  if (!holding_) {
    std::optional<StickPlacement> placement = Placement(world_, stick);
    if (!placement) return false;
    // The stick centres where the finger lands, so the press point and the
    // reach stay put for the whole hold.
    press_ = glm::round(placement->press);
    radius_ = placement->radius;
    at_ = press_;
    world_.system<Input>().BeginTouch(fingerId_, press_.x, press_.y);
    holding_ = true;
    ++presses_;
  } else if (!Pressable(stick)) {
    Lift();
    return false;
  }
  // A finger reports whole pixels; the same pixel is no move.
  Vec2 target = glm::round(press_ + HeldInUnitCircle(deflection) * radius_);
  if (target != at_) {
    world_.system<Input>().MoveTouch(fingerId_, target.x, target.y);
    at_ = target;
  }
  return true;
}

void StickFinger::Lift() {
  if (!holding_) return;
  // Ends at the last reported pixel, so lifting adds no movement of its own.
  world_.system<Input>().EndTouch(fingerId_, at_.x, at_.y);
  holding_ = false;
}

}  // namespace engine

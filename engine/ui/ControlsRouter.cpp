/*
 * Turns steering and "back" from Controls into touches. Sync carries the steering to the stick and
 * is safe to repeat, since it runs on each change and again at the end of the frame; Back finds a
 * button and taps its centre through Input.
 */
#include "engine/ui/ControlsRouter.h"

#include "engine/input/Controls.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VirtualJoystick.h"

namespace engine {
namespace {

Vec2 CentreOnScreen(const Component& widget) {
  RectTransform& rt = RectTransform::Require(widget.gameObject());
  Rect r = rt.rect();
  return rt.LocalToScreenPoint(Vec2(r.x + r.width * 0.5f, r.y + r.height * 0.5f));
}

bool Uncovered(World& world, const Component& widget, Vec2 point) {
  Graphic* top = world.system<EventSystem>().RaycastTop(point);
  if (!top) return false;
  Transform& hit = top->gameObject().transform();
  // A hit on a child counts as the widget itself, such as a label on a button.
  return &hit == &widget.transform() || hit.IsChildOf(widget.transform());
}

}  // namespace

ControlsRouter::ControlsRouter(World& world) : world_(world), finger_(world, kSteeringFinger) {
  // Both systems live as long as the world; the subscriptions need no undoing.
  Controls& controls = world.system<Controls>();
  controls.onSteeringChanged.Subscribe([this](Vec2) { Sync(); });
  controls.onBack.Subscribe([this] { Back(); });
}

VirtualJoystick* ControlsRouter::Stick() {
  VirtualJoystick* stick = stick_.get();
  // The scene is searched again just when the remembered stick is gone or inactive.
  if (!stick || !stick->gameObject().activeInHierarchy()) {
    stick = world_.FindObjectOfType<VirtualJoystick>();
    stick_ = Handle<VirtualJoystick>(stick);
  }
  return stick;
}

void ControlsRouter::Sync() {
  Vec2 steer = world_.system<Controls>().steering();
  // At zero steering the remembered stick is enough, as there is nothing to press and so no need
  // to search.
  VirtualJoystick* stick = steer == Vec2(0.0f) ? stick_.get() : Stick();
  // Comes before the checks below so that finger_ does not go on believing it holds a stick that
  // answers to another finger.
  if (finger_.holding() && stick && stick->fingerId() != kSteeringFinger) {
    // The stick did not take this finger (another one holds it) or let it
    // go: lift, and press again once the stick is free.
    finger_.Lift();
  }
  if (steer == Vec2(0.0f)) {
    finger_.Lift();
    return;
  }
  // Another finger has the stick; a later Sync tries again.
  if (!stick || (stick->isHeld() && stick->fingerId() != kSteeringFinger)) return;
  finger_.Hold(stick, steer);
}

Button* ControlsRouter::BackTarget() const {
  Button* target = nullptr;
  for (Button* b : world_.FindObjectsOfType<Button>()) {
    if (!b->closesOnBack() || !b->IsInteractable()) continue;
    // No early exit: a later match replaces an earlier one.
    if (Uncovered(world_, *b, CentreOnScreen(*b))) target = b;
  }
  return target;
}

void ControlsRouter::Back() {
  Button* target = BackTarget();
  if (!target) return;
  Vec2 at = glm::round(CentreOnScreen(*target));
  Input& input = world_.system<Input>();
  // Down and up share one point, so the button sees a press and a release over itself, which is a
  // click.
  input.BeginTouch(kBackFinger, at.x, at.y);
  input.EndTouch(kBackFinger, at.x, at.y);
}

}  // namespace engine

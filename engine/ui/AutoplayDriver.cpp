/*
 * Turns one frame's policy action into touches on Input. The stick part goes through finger_,
 * which stays down from frame to frame until an action comes without a deflection; each tap is a
 * complete down and up inside one call.
 */
#include "engine/ui/AutoplayDriver.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VirtualJoystick.h"

namespace engine {

AutoplayDriver::AutoplayDriver(World& world, Handle<VirtualJoystick> stick)
    : world_(world), stick_(stick), finger_(world, kStickFinger) {}

std::optional<StickPlacement> AutoplayDriver::Placement() const {
  return StickFinger::Placement(world_, stick_.get());
}

void AutoplayDriver::Apply(const AutoplayAction& action) {
  if (action.stick) {
    bool wasHolding = finger_.holding();
    // Warns once per driver, and just for a press that fails to start: a finger already holding,
    // or a stick handle that no longer resolves, stays quiet.
    if (!finger_.Hold(stick_.get(), *action.stick) && !wasHolding && !warnedCovered_ && stick_) {
      warnedCovered_ = true;
      Log::Warn("autoplay: the stick cannot be pressed now (hidden, locked or covered)");
    }
  } else {
    finger_.Lift();
  }
  for (Vec2 tap : action.taps) Tap(tap);
}

void AutoplayDriver::Tap(Vec2 screen) {
  if (!std::isfinite(screen.x) || !std::isfinite(screen.y)) return;
  // A fresh finger per tap, so a tap never waits on the previous one's release.
  int id = kFirstTapFinger + taps_ % kTapFingers;
  Input& input = world_.system<Input>();
  input.BeginTouch(id, screen.x, screen.y);
  input.EndTouch(id, screen.x, screen.y);
  // Ids cycle through 101 to 108, so the ninth tap uses 101 again.
  ++taps_;
}

}  // namespace engine

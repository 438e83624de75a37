// Plays a policy's actions on the on-screen stick through Input, as fingers:
// the stick finger (a StickFinger) holds the stick at the policy's
// deflection and lifts when the policy lets go; taps go down and up at their
// points on other fingers. It never calls the game: whatever the stick or a
// button does with the touches is the game's own handling.
#pragma once

#include <optional>

#include "engine/core/Math.h"
#include "engine/input/AutoplayPolicy.h"
#include "engine/scene/Object.h"
#include "engine/ui/StickFinger.h"

namespace engine {

class VirtualJoystick;
class World;

class AutoplayDriver {
 public:
  // Ids of the driver's fingers, away from the mouse (0) and the platform's
  // touches (1, 2, ...).
  static constexpr int kStickFinger = 100;
  static constexpr int kFirstTapFinger = 101;
  static constexpr int kTapFingers = 8;
  static inline const Vec2 kRestPoint = StickFinger::kRestPoint;

  AutoplayDriver(World& world, Handle<VirtualJoystick> stick);

  // Feeds one frame's action into the world's Input; call between frames.
  void Apply(const AutoplayAction& action);

  // None while the stick is missing, hidden, not interactable or covered at
  // its press point by another widget.
  std::optional<StickPlacement> Placement() const;

  bool holding() const { return finger_.holding(); }
  int presses() const { return finger_.presses(); }
  int taps() const { return taps_; }

 private:
  void Tap(Vec2 screen);

  World& world_;
  Handle<VirtualJoystick> stick_;
  StickFinger finger_;
  int taps_ = 0;
  bool warnedCovered_ = false;
};

}  // namespace engine

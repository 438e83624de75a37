// Plays a policy's actions on the on-screen stick through Input, as fingers:
// the stick finger goes down at a rest point of the stick, drags to the
// deflection (a full push is one stick radius away, in whole pixels as a
// screen reports them) and lifts when the policy lets go; taps go down and
// up at their points on other fingers. It never calls the game: whatever the
// stick or a button does with the touches is the game's own handling.
#pragma once

#include <optional>

#include "engine/core/Math.h"
#include "engine/input/AutoplayPolicy.h"
#include "engine/scene/Object.h"

namespace engine {

class VirtualJoystick;
class World;

// Where the stick finger goes down and how far a full push drags it, in
// screen pixels.
struct StickPlacement {
  Vec2 press{0.0f};
  float radius = 0.0f;
};

class AutoplayDriver {
 public:
  // Ids of the driver's fingers, away from the mouse (0) and the platform's
  // touches (1, 2, ...).
  static constexpr int kStickFinger = 100;
  static constexpr int kFirstTapFinger = 101;
  static constexpr int kTapFingers = 8;
  // Where a floating stick is pressed, as a fraction of its area: low in the
  // middle, where a thumb rests and below the pop-up screens.
  static inline const Vec2 kRestPoint{0.5f, 0.15f};

  AutoplayDriver(World &world, Handle<VirtualJoystick> stick);

  // Feeds one frame's action into the world's Input; call between frames.
  void Apply(const AutoplayAction &action);

  // None while the stick is missing, hidden, not interactable or covered at
  // its press point by another widget.
  std::optional<StickPlacement> Placement() const;

  bool holding() const { return holding_; }
  int presses() const { return presses_; }
  int taps() const { return taps_; }

 private:
  void Hold(Vec2 deflection);
  void Lift();
  void Tap(Vec2 screen);
  bool Pressable() const;

  World &world_;
  Handle<VirtualJoystick> stick_;
  bool holding_ = false;
  Vec2 press_{0.0f};
  Vec2 at_{0.0f};
  float radius_ = 0.0f;
  int presses_ = 0;
  int taps_ = 0;
  bool warnedCovered_ = false;
};

}  // namespace engine

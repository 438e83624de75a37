// A finger that holds the on-screen stick for something that is not a
// finger: the autoplay bot, the keyboard and the gamepad. It goes down at a
// rest point of the stick, drags to the deflection (a full push is one stick
// radius away, in whole pixels as a screen reports them) and lifts, all
// through Input, so the stick and whatever reads it see a touch like any
// other. Call between frames.
#pragma once

#include <optional>

#include "engine/core/Math.h"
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

class StickFinger {
 public:
  // Where a floating stick is pressed, as a fraction of its area: low in the
  // middle, where a thumb rests and below the pop-up screens.
  static inline const Vec2 kRestPoint{0.5f, 0.15f};

  StickFinger(World& world, int fingerId) : world_(world), fingerId_(fingerId) {}

  // None while the stick is missing, hidden, not interactable or covered at
  // its press point by another widget.
  static std::optional<StickPlacement> Placement(World& world, VirtualJoystick* stick);

  // x to the right, y up, held inside the unit circle. Presses first when
  // not down yet; false when the stick cannot be pressed (nothing happens).
  bool Hold(VirtualJoystick* stick, Vec2 deflection);
  void Lift();

  int fingerId() const { return fingerId_; }
  bool holding() const { return holding_; }
  int presses() const { return presses_; }

 private:
  World& world_;
  int fingerId_;
  bool holding_ = false;
  Vec2 press_{0.0f};
  Vec2 at_{0.0f};
  float radius_ = 0.0f;
  int presses_ = 0;
};

}  // namespace engine

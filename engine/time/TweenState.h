// One running tween: what it drives, its options, and where it is in time.
// The TweenManager owns these and steps them; game code only sees the id.
#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/time/Easing.h"

namespace engine {

enum class LoopType {
  Restart,   // every loop starts again from the start value
  PingPong,  // loops alternate direction; each one-way leg counts as one loop
};

enum class TweenKind {
  Move,               // world position
  MoveLocal,          // local position
  MoveAxis,           // one world axis (axis 0..2)
  MoveLocalAxis,      // one local axis
  Rotate,             // world rotation, slerp to a target
  RotateLocal,        // local rotation, slerp to a target
  RotateAroundSelf,   // by degrees about an axis in the object's own space
  RotateAroundWorld,  // by degrees about a world axis
  Scale,              // local scale
  PunchScale,         // out to base * (1 + amount) and back to base
  Float,              // a plain value reported through onUpdate
  Custom,             // anything, through an apply function
};

struct TweenState {
  int id = 0;
  TweenKind kind = TweenKind::Custom;
  Handle<GameObject> target;
  bool hasTarget = false;  // ends when the target goes; target-less tweens run to the end

  float duration = 0.0f;
  double delayLeft = 0.0;
  double elapsed = 0.0;  // inside the current leg
  Ease ease = Ease::Linear;
  int loops = 1;  // -1 runs forever
  LoopType loopType = LoopType::Restart;
  int legsDone = 0;
  bool reversed = false;  // a ping-pong leg running back to the start
  bool useRealTime = false;
  bool started = false;
  bool dead = false;  // finished or cancelled; swept at the end of the pass

  int axis = 0;
  Vec4 from{0.0f};  // start value, filled in by Begin unless given (Float)
  Vec4 to{0.0f};    // target value; rotate-around: axis in xyz, degrees in w
  Quat fromRotation = QuatIdentity();
  Quat toRotation = QuatIdentity();

  std::function<void(float)> apply;  // Custom: gets the eased progress
  std::function<void()> begin;       // Custom: runs once as the tween starts
  std::function<void(float)> onUpdate;
  std::function<void()> onComplete;

  // Takes the start values from the target, once the delay is over.
  void Begin();
  // Sets the driven value for eased progress `e`.
  void Apply(float e);
  // What onUpdate receives: the value for Float tweens, the eased progress otherwise.
  float Reported(float e) const;
  // The target is destroyed (or about to be).
  bool TargetGone() const;
};

}  // namespace engine

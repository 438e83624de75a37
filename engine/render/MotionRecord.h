// The world pose of one drawn object after each of the last two physics
// steps. Objects that moved during a physics step are drawn between those two
// poses by how far the frame is into the next step, so motion computed at
// 50 Hz looks smooth at any frame rate. Anything moved outside a physics step
// (in Update, a coroutine, or teleported there) is drawn where it is and
// starts over from there. A move made outside World::Step, before the next
// physics step, cannot be told apart from physics motion.
#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class Transform;

class MotionRecord {
 public:
  // After every physics step.
  void AfterFixedStep(const Transform& transform);
  // The model matrix for a frame `alpha` (0..1) of the way from the previous
  // physics step to the latest one.
  Mat4 DrawnMatrix(const Transform& transform, float alpha);

  bool interpolating() const { return valid_ && moving_; }

 private:
  struct Pose {
    Vec3 position{0.0f};
    Quat rotation = QuatIdentity();
    Vec3 scale{1.0f};
  };
  static Pose Read(const Transform& transform);
  void Restart(const Transform& transform);

  Pose previous_;
  Pose current_;
  uint64_t version_ = 0;  // of the transform when current_ was read
  bool valid_ = false;
  bool moving_ = false;  // moved during the latest physics step
};

}  // namespace engine

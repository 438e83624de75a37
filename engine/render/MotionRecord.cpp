/*
 * Relies on the transform's version number to notice moves: AfterFixedStep compares it across a
 * physics step, and DrawnMatrix compares it again at draw time before blending the two stored
 * poses.
 */
#include "engine/render/MotionRecord.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/Transform.h"

namespace engine {

MotionRecord::Pose MotionRecord::Read(const Transform& transform) {
  return {transform.position(), transform.rotation(), transform.lossyScale()};
}

void MotionRecord::Restart(const Transform& transform) {
  current_ = previous_ = Read(transform);
  version_ = transform.version();
  valid_ = true;
  moving_ = false;
}

void MotionRecord::AfterFixedStep(const Transform& transform) {
  uint64_t version = transform.version();
  if (!valid_) return Restart(transform);
  previous_ = current_;
  moving_ = version != version_;
  if (moving_) {
    current_ = Read(transform);
    version_ = version;
  }
}

Mat4 MotionRecord::DrawnMatrix(const Transform& transform, float alpha) {
  // A version other than the one stored means a move since the last step, and blending would draw
  // the object at an outdated pose.
  if (!valid_ || transform.version() != version_) {
    Restart(transform);
    return transform.localToWorldMatrix();
  }
  if (!moving_) return transform.localToWorldMatrix();
  alpha = Clamp01(alpha);
  // With alpha 0.25, an x that went from 2 to 4 is drawn at 2.5.
  Vec3 position = glm::mix(previous_.position, current_.position, alpha);
  Quat rotation = glm::slerp(previous_.rotation, current_.rotation, alpha);
  Vec3 scale = glm::mix(previous_.scale, current_.scale, alpha);
  return glm::scale(glm::translate(Mat4(1.0f), position) * glm::mat4_cast(rotation), scale);
}

}  // namespace engine

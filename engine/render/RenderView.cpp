/*
 * Builds views for an eye that looks along its own +z in a left-handed space, and projects world
 * points to pixels with them.
 */
#include "engine/render/RenderView.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/Transform.h"

namespace engine {

Vec3 RenderView::WorldToPixel(const Vec3& world, const Vec2& screen) const {
  Vec4 clip = viewProjection() * Vec4(world, 1.0f);
  float depth = Vec3(view * Vec4(world, 1.0f)).z;
  // A point level with the eye has no projection, so only its depth is meaningful.
  if (clip.w == 0.0f) return {0.0f, 0.0f, depth};
  Vec2 ndc = Vec2(clip) / clip.w;
  // The middle of the view lands on (270, 480) of a 540 x 960 screen. Points behind the eye also
  // get a pixel, so check that depth is positive.
  return {(ndc.x * 0.5f + 0.5f) * screen.x, (ndc.y * 0.5f + 0.5f) * screen.y, depth};
}

RenderView MakeRenderView(const Vec3& position, const Quat& rotation, float fovDegrees,
                          float aspect, float nearPlane, float farPlane) {
  RenderView v;
  Mat4 eye = glm::translate(Mat4(1.0f), position) * glm::mat4_cast(rotation);
  v.view = glm::inverse(eye);
  v.projection = glm::perspectiveLH_NO(fovDegrees * kDeg2Rad, aspect, nearPlane, farPlane);
  v.position = position;
  v.forward = rotation * Vec3(0, 0, 1);
  return v;
}

RenderView MakeRenderView(const Transform& eye, float fovDegrees, float aspect, float nearPlane,
                          float farPlane) {
  return MakeRenderView(eye.position(), eye.rotation(), fovDegrees, aspect, nearPlane, farPlane);
}

}  // namespace engine

/*
 * Converts between world points, view space and screen pixels, using the transform, field of view,
 * clip planes and screen size. World to screen goes through the view and projection matrices. The
 * way back needs no matrix inverse: it scales a pixel by the tangent of half the field of view,
 * then applies the camera's rotation and position. The setters keep the old values when given
 * unusable ones.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/input/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

Camera* Camera::main(World& world) {
  Camera* first = nullptr;
  for (Camera* camera : world.FindObjectsOfType<Camera>()) {
    if (!camera->isActiveAndEnabled()) continue;
    if (camera->gameObject().CompareTag(kMainCameraTag)) return camera;
    if (!first) first = camera;
  }
  return first;
}

void Camera::Awake() {
  // A camera made after the window opened starts with the window's size.
  if (const Screen* screen = world().findSystem<Screen>(); screen && !screenSizeSet_)
    screenSize_ = screen->size();
}

void Camera::SetFieldOfView(float degrees) {
  // Written as a negated range so that NaN is refused too.
  if (!(degrees > 0.0f && degrees < 180.0f)) {
    Log::Warn("ignored field of view ", degrees, " on '", gameObject().name(), "'");
    return;
  }
  fieldOfView_ = degrees;
}

void Camera::SetClipPlanes(float nearPlane, float farPlane) {
  if (!(nearPlane > 0.0f && farPlane > nearPlane)) {
    Log::Warn("ignored clip planes ", nearPlane, "..", farPlane, " on '", gameObject().name(), "'");
    return;
  }
  near_ = nearPlane;
  far_ = farPlane;
}

void Camera::SetScreenSize(float width, float height) {
  if (!(width >= 1.0f && height >= 1.0f)) return;  // a minimised window reports 0
  screenSize_ = Vec2(width, height);
  screenSizeSet_ = true;
}

Mat4 Camera::viewMatrix() const {
  Mat4 cameraToWorld =
      glm::translate(Mat4(1.0f), transform().position()) * glm::mat4_cast(transform().rotation());
  return glm::inverse(cameraToWorld);
}

Mat4 Camera::projectionMatrix() const {
  return glm::perspectiveLH_NO(fieldOfView_ * kDeg2Rad, aspect(), near_, far_);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
  Vec3 view = Vec3(viewMatrix() * Vec4(world, 1.0f));
  Vec4 clip = projectionMatrix() * Vec4(view, 1.0f);
  // w equals the view depth, so a point level with the camera has no projection; it gets the
  // screen centre and depth 0.
  if (clip.w == 0.0f) return Vec3(screenSize_ * 0.5f, 0.0f);
  Vec2 ndc = Vec2(clip.x, clip.y) / clip.w;
  Vec2 pixels = (ndc + 1.0f) * 0.5f * screenSize_;
  return Vec3(pixels, view.z);
}

Vec3 Camera::ViewPointAt(float x, float y, float depth) const {
  // On a 540 by 960 screen at 60 degrees, the top right corner at depth 10 has ndc (1, 1) and
  // gives about (3.25, 5.77, 10).
  Vec2 ndc = Vec2(x, y) / screenSize_ * 2.0f - 1.0f;
  float halfHeight = std::tan(fieldOfView_ * 0.5f * kDeg2Rad);
  return Vec3(ndc.x * halfHeight * aspect() * depth, ndc.y * halfHeight * depth, depth);
}

Vec3 Camera::ViewToWorld(const Vec3& view) const {
  return transform().position() + transform().rotation() * view;
}

Vec3 Camera::ScreenToWorldPoint(float x, float y, float depth) const {
  return ViewToWorld(ViewPointAt(x, y, depth));
}

Ray Camera::ScreenPointToRay(float x, float y) const {
  Vec3 onNear = ViewPointAt(x, y, near_);
  Ray ray;
  ray.origin = ViewToWorld(onNear);
  // onNear is measured from the camera, so rotating it without adding the position gives the
  // direction through the pixel.
  ray.direction = glm::normalize(transform().rotation() * onNear);
  return ray;
}

}  // namespace engine

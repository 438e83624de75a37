// The perspective camera component: where the scene is seen from, and the
// conversions between world points, screen pixels and rays that taps need.
//
// Conventions: view space is left-handed like the world (+X right, +Y up, +Z
// forward, away from the viewer), so the view matrix is the inverse of the
// camera's position and rotation (its scale is ignored). The projection maps
// view depth near..far to clip depth -1..1 (OpenGL style) with w = view z,
// and NDC x right, y up, so the renderer uploads projection * view as is.
// Screen points are pixels with the origin at the bottom-left corner; a
// screen point's z is its depth in world units along the camera's forward.
#pragma once

#include "engine/core/Math.h"
#include "engine/input/ScreenSized.h"
#include "engine/render/Ray.h"
#include "engine/scene/Component.h"

namespace engine {

class Camera : public Component, public ScreenSized {
 public:
  static constexpr const char* kMainCameraTag = "MainCamera";

  // The first active camera tagged "MainCamera", else the first active camera.
  static Camera* main(World& world);

  void Awake() override;

  float fieldOfView() const { return fieldOfView_; }  // vertical, degrees
  void SetFieldOfView(float degrees);
  float nearClipPlane() const { return near_; }
  float farClipPlane() const { return far_; }
  void SetClipPlanes(float nearPlane, float farPlane);

  // Pixels; the app sets it when the window resizes (see Screen).
  Vec2 screenSize() const { return screenSize_; }
  void SetScreenSize(float width, float height) override;
  float aspect() const { return screenSize_.x / screenSize_.y; }

  Mat4 viewMatrix() const;
  Mat4 projectionMatrix() const;
  Mat4 viewProjectionMatrix() const { return projectionMatrix() * viewMatrix(); }

  // z of the result is the depth along forward; points behind the camera get
  // a negative z (and mirrored x, y).
  Vec3 WorldToScreenPoint(const Vec3& world) const;
  // The world point `depth` units in front of the camera under pixel (x, y).
  Vec3 ScreenToWorldPoint(float x, float y, float depth) const;
  Vec3 ScreenToWorldPoint(const Vec3& screen) const {
    return ScreenToWorldPoint(screen.x, screen.y, screen.z);
  }
  // Starts on the near plane, unit direction away from the camera.
  Ray ScreenPointToRay(float x, float y) const;
  Ray ScreenPointToRay(const Vec2& screen) const { return ScreenPointToRay(screen.x, screen.y); }

 private:
  // View-space point at `depth` under the pixel.
  Vec3 ViewPointAt(float x, float y, float depth) const;
  Vec3 ViewToWorld(const Vec3& view) const;

  float fieldOfView_ = 60.0f;
  float near_ = 0.3f;
  float far_ = 1000.0f;
  Vec2 screenSize_{540.0f, 960.0f};
  bool screenSizeSet_ = false;
};

}  // namespace engine

// Where the scene is seen from for one frame: view and projection matrices
// (OpenGL clip space, left-handed view space looking down +Z) and the eye
// position used to sort transparent surfaces. Any camera fills one in.
#pragma once

#include "engine/core/Math.h"

namespace engine {

class Transform;

struct RenderView {
  Mat4 view{1.0f};
  Mat4 projection{1.0f};
  Vec3 position{0.0f};
  Vec3 forward{0.0f, 0.0f, 1.0f};

  Mat4 viewProjection() const { return projection * view; }
  // Pixel coordinates (origin bottom-left) of a world point on a screen of
  // `screen` pixels; z is the depth along forward (negative behind the eye).
  Vec3 WorldToPixel(const Vec3& world, const Vec2& screen) const;
};

// A perspective view from a position and rotation (scale is ignored);
// `fovDegrees` is the vertical field of view.
RenderView MakeRenderView(const Vec3& position, const Quat& rotation, float fovDegrees,
                          float aspect, float nearPlane, float farPlane);
RenderView MakeRenderView(const Transform& eye, float fovDegrees, float aspect, float nearPlane,
                          float farPlane);

}  // namespace engine

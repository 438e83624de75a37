/*
 * Builds an orthographic light view that covers the eye's frustum up to a given distance. The
 * slice's eight corners give a bounding sphere centred on the eye's axis, and that sphere sets the
 * width, texel size and depth range of the light's matrix. The centre is snapped to the texel grid
 * across the light but not along it, where only depth changes.
 */
#include "engine/render/ShadowFit.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The eight corners of the frustum slice from the near plane to `distance`.
void SliceCorners(const RenderView& eye, float distance, Vec3 out[8]) {
  Mat4 inverse = glm::inverse(eye.viewProjection());
  auto unproject = [&](float x, float y, float z) {
    Vec4 p = inverse * Vec4(x, y, z, 1.0f);
    return Vec3(p) / p.w;
  };
  int k = 0;
  for (float y : {-1.0f, 1.0f})
    for (float x : {-1.0f, 1.0f}) {
      // Even entries of `out` are near corners and odd ones far corners, an order FitShadowView
      // relies on.
      Vec3 nearPoint = unproject(x, y, -1.0f), farPoint = unproject(x, y, 1.0f);
      float nearDepth = glm::dot(nearPoint - eye.position, eye.forward);
      float farDepth = glm::dot(farPoint - eye.position, eye.forward);
      float depth = std::min(distance, farDepth);
      // Depth grows evenly along the edge from near to far corner: with depths 1 and 101 and a
      // distance of 26, t is 0.25.
      float t = farDepth > nearDepth ? (depth - nearDepth) / (farDepth - nearDepth) : 0.0f;
      out[k++] = nearPoint;
      out[k++] = nearPoint + (farPoint - nearPoint) * t;
    }
}

}  // namespace

ShadowView FitShadowView(const RenderView& eye, const Vec3& lightDirection, float distance,
                         int mapSize) {
  ShadowView shadow;
  shadow.mapSize = std::max(mapSize, 1);
  Vec3 f = glm::normalize(lightDirection);
  shadow.direction = f;
  // Under a nearly vertical light the usual up would be almost parallel to f and the cross product
  // would vanish.
  Vec3 up = std::abs(f.y) > 0.99f ? Vec3(0.0f, 0.0f, 1.0f) : Vec3(0.0f, 1.0f, 0.0f);
  Vec3 r = glm::normalize(glm::cross(up, f));
  Vec3 u = glm::cross(f, r);

  Vec3 corners[8];
  SliceCorners(eye, distance, corners);
  // The smallest sphere round the slice has its centre on the view's axis,
  // as far from the near corners as from the far ones (or at the far end).
  float nearDepth = glm::dot(corners[0] - eye.position, eye.forward);
  float farDepth = glm::dot(corners[1] - eye.position, eye.forward);
  float nearSpan = 0.0f, farSpan = 0.0f;
  for (int i = 0; i < 8; i += 2) {
    nearSpan =
        std::max(nearSpan, glm::length(corners[i] - (eye.position + eye.forward * nearDepth)));
    farSpan =
        std::max(farSpan, glm::length(corners[i + 1] - (eye.position + eye.forward * farDepth)));
  }
  // Makes the centre equally far from both rims: depths 2 and 10 with spans 1 and 5 give 120 / 16
  // = 7.5.
  float along = farDepth > nearDepth ? (farDepth * farDepth + farSpan * farSpan -
                                        nearDepth * nearDepth - nearSpan * nearSpan) /
                                           (2.0f * (farDepth - nearDepth))
                                     : nearDepth;
  along = std::clamp(along, nearDepth, farDepth);
  Vec3 center = eye.position + eye.forward * along;
  float radius = 0.0f;
  for (const Vec3& c : corners) radius = std::max(radius, glm::length(c - center));
  // Quarter units: the size must not wobble with rounding as the eye turns.
  radius = std::max(std::ceil(radius * 4.0f) / 4.0f, 0.25f);

  float texel = 2.0f * radius / static_cast<float>(shadow.mapSize);
  float cx = std::round(glm::dot(r, center) / texel) * texel;
  float cy = std::round(glm::dot(u, center) / texel) * texel;
  float cz = glm::dot(f, center);
  // Casters between the sun and the sphere have smaller depths along f, so only the near side is
  // extended.
  float zNear = cz - radius - kShadowCasterReach, zFar = cz + radius;

  Mat4 m(0.0f);
  for (int i = 0; i < 3; ++i) {
    m[i][0] = r[i] / radius;
    m[i][1] = u[i] / radius;
    // Together with m[3][2] this maps zNear to -1 and zFar to +1.
    m[i][2] = 2.0f * f[i] / (zFar - zNear);
  }
  m[3][0] = -cx / radius;
  m[3][1] = -cy / radius;
  m[3][2] = -2.0f * zNear / (zFar - zNear) - 1.0f;
  m[3][3] = 1.0f;
  shadow.viewProjection = m;
  shadow.texelSize = texel;
  return shadow;
}

}  // namespace engine

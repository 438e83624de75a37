// How the 3D view lights a surface, written out on the CPU: the GL passes
// do the same in their shaders, and the window tests use these to know what
// colour a pixel must have. Colours in and out are sRGB; light adds up in
// linear space (gamma 2.2).
#pragma once

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/render/RenderSettings.h"

namespace engine::shading {

inline Vec3 ToLinear(const Vec3& srgb) { return glm::pow(glm::max(srgb, Vec3(0.0f)), Vec3(2.2f)); }
inline Vec3 ToSrgb(const Vec3& linear) {
  return glm::pow(glm::max(linear, Vec3(0.0f)), Vec3(1.0f / 2.2f));
}

// Light from the sky above and the ground below, mixed by how the normal faces.
inline Vec3 Ambient(const SceneEnvironment& env, const Vec3& normal) {
  return glm::mix(env.ambientGround, env.ambientSky, normal.y * 0.5f + 0.5f);
}

inline float FogAmount(const SceneEnvironment& env, float distance) {
  float span = std::max(env.fogEnd - env.fogStart, 1e-3f);
  return std::clamp((distance - env.fogStart) / span, 0.0f, 1.0f);
}

// The sky seen along a direction: the horizon's colour below the horizon,
// blending to the zenith's straight up.
inline Vec3 SkyColor(const SceneEnvironment& env, const Vec3& direction) {
  Vec3 d = glm::normalize(direction);
  float t = std::sqrt(std::clamp(d.y, 0.0f, 1.0f));
  return ToSrgb(glm::mix(ToLinear(env.skyHorizon), ToLinear(env.skyZenith), t));
}

// An opaque plain surface of colour `albedo` lit by one sun (`sunVisible` 0
// in full shadow), `distance` from the eye.
inline Vec3 Lit(const SceneEnvironment& env, const Vec3& albedo, const Vec3& normal,
                const Vec3& sunDirection, const Vec3& sunColor, float sunVisible, float distance) {
  Vec3 light = Ambient(env, normal) +
               sunColor * std::max(glm::dot(normal, -sunDirection), 0.0f) * sunVisible;
  Vec3 color = ToLinear(albedo) * light;
  color = glm::mix(color, ToLinear(env.skyHorizon), FogAmount(env, distance));
  return ToSrgb(color);
}

}  // namespace engine::shading

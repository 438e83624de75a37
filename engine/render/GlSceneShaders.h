// The GLSL ES 3.00 sources of the 3D view: lit meshes (optionally with a
// procedural surface texture), water, crop plants, the sky, the shadow map's
// depth-only pass, the upscale of a view drawn at a lower render scale and
// soft puffs (smoke, dust, sparkles) that face the eye.
// Lit programs come with and without shadows; both light a surface the same
// way as ShadingModel.h (linear light, hemisphere ambient, fog, sRGB out).
#pragma once

#include <string>

namespace engine {

enum class SceneProgram { Mesh, Water, Plant, Sky, Depth, Upscale, Soft };

struct SceneShaderSource {
  std::string vertex;
  std::string fragment;
};

SceneShaderSource SceneShader(SceneProgram program, bool shadows);

// Attribute locations shared by the meshes' and plants' vertex arrays.
namespace scene_attributes {
constexpr unsigned kPosition = 0;
constexpr unsigned kNormal = 1;
constexpr unsigned kInstance = 2;  // per piece: local position and cut time
constexpr unsigned kColor = 3;     // plants only
constexpr unsigned kPlant = 4;     // plants only: sway, stubble
}  // namespace scene_attributes

// Texture units the scene pass binds (the UI pass keeps to 0 and 1).
namespace scene_units {
constexpr int kDetail = 2;
constexpr int kShadow = 3;
constexpr int kRipples = 4;
constexpr int kView = 5;  // the low-resolution view being upscaled
}  // namespace scene_units

}  // namespace engine

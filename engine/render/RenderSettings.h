// Scene-wide look: the sky's gradient (also the colour behind a frame with
// no view), the hemisphere ambient light that keeps faces turned away from
// the sun readable, distance fog that fades far surfaces into the horizon,
// the wind that sways the crops, and the quality switches the renderer
// obeys (shadows, how many pixels the 3D view is drawn at).
// Colours are sRGB as a painter picks them; light levels are linear.
#pragma once

#include "engine/core/Math.h"

namespace engine {

struct SceneEnvironment {
  Vec3 skyZenith{0.30f, 0.55f, 0.90f};
  Vec3 skyHorizon{0.72f, 0.84f, 0.95f};  // also the fog's colour
  // Ambient light from above and from below; normals in between mix them.
  Vec3 ambientSky{0.42f, 0.46f, 0.55f};
  Vec3 ambientGround{0.24f, 0.22f, 0.18f};
  float fogStart = 60.0f;  // world units from the eye
  float fogEnd = 220.0f;
  Vec2 windDirection{0.8f, 0.6f};  // on the ground plane (x, z), unit length
  float windStrength = 1.0f;       // 0 stills the crops
};

struct RenderSettings {
  Vec4 clearColor{0.53f, 0.75f, 0.92f, 1.0f};  // behind frames with no view
  SceneEnvironment environment;
  bool shadows = true;
  float shadowDistance = 48.0f;  // how far from the eye shadows reach
  int shadowMapSize = 2048;      // texels along each side
  // Crop patches wholly farther than this from the eye are drawn with
  // their plants' far meshes.
  float plantDetailDistance = 24.0f;
  // Fraction of the screen's pixels along each axis the 3D view is drawn at
  // (the UI always gets them all), 0.25..1.
  float renderScale = 1.0f;
};

}  // namespace engine

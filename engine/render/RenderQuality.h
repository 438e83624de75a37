// The player's quality choices for drawing, kept in the store like any
// setting: shadows on or off, and the most of the screen's pixels the 3D
// view is drawn at. The platform's defaults fill in what was never chosen;
// with them come what the player does not choose: whether the render scale
// may drop below the chosen one to hold the frame rate, how many device
// pixels per CSS pixel a browser canvas gets at most, and the shadow map's
// size. None of it touches the game's simulation.
#pragma once

#include <string>

namespace engine {

class KeyValueStore;

struct RenderQuality {
  static constexpr const char* kShadowsKey = "RenderShadows";
  static constexpr const char* kRenderScaleKey = "RenderScale";
  static constexpr float kLeastRenderScale = 0.25f;

  bool shadows = true;
  float renderScale = 1.0f;
  bool adaptive = false;
  float pixelRatioCap = 0.0f;  // 0: every device pixel
  int shadowMapSize = 2048;

  // Desktop: everything at full size. Browser: at most two device pixels
  // per CSS pixel, a smaller shadow map and an adaptive render scale, for phones.
  static RenderQuality PlatformDefaults();
  static RenderQuality Desktop();
  static RenderQuality Browser();
  // The stored choices over `defaults`; a stored value out of range is ignored.
  static RenderQuality Load(const KeyValueStore& store, const RenderQuality& defaults);
  void Save(KeyValueStore& store) const;
  std::string Describe() const;
};

}  // namespace engine

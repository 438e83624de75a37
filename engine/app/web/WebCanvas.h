// The page's canvas element and its WebGL 2 context. The drawing buffer is
// kept at the canvas's CSS size times the device pixel ratio, capped (a
// phone's three device pixels per CSS pixel cost more than they show), so
// the game draws at the screen's real resolution or close to it.
#pragma once

#include <emscripten/html5.h>

#include <string>

#include "engine/core/Math.h"

namespace engine {

class WebCanvas {
 public:
  static constexpr const char* kSelector = "#canvas";

  // False with the reason when the browser gives no WebGL 2 context.
  bool CreateContext(std::string& error);
  // Measures the canvas and the page's safe-area insets; true when the size,
  // the pixel ratio or the insets changed, after resizing the drawing buffer
  // to match.
  bool SyncSize();
  // At most this many device pixels per CSS pixel; 0 for all of them.
  void SetPixelRatioCap(float cap) { cap_ = cap; }

  Vec2 cssSize() const { return css_; }
  Vec2 pixelSize() const { return pixels_; }
  // The canvas's top-left in the viewport, for events given in client pixels.
  Vec2 offset() const { return offset_; }
  // Left, bottom, right, top in CSS pixels from the canvas's edges.
  Vec4 safeInsets() const { return safeInsets_; }

 private:
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
  Vec2 css_{0.0f};
  Vec2 pixels_{0.0f};
  Vec2 offset_{0.0f};
  float cap_ = 0.0f;
  Vec4 safeInsets_{0.0f};
};

}  // namespace engine

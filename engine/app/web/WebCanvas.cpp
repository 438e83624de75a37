// WebGL 2 context creation and canvas sizing.
#include "engine/app/web/WebCanvas.h"

#include <emscripten.h>

#include <cmath>

namespace {

// The EM_JS bodies below are JavaScript, which the formatter would break.
// clang-format off
EM_JS(double, harvester_canvas_left, (), {
  var canvas = document.querySelector('#canvas');
  return canvas ? canvas.getBoundingClientRect().left : 0;
});

EM_JS(double, harvester_canvas_top, (), {
  var canvas = document.querySelector('#canvas');
  return canvas ? canvas.getBoundingClientRect().top : 0;
});

// The page's env(safe-area-inset-*), read from the padding of the shell's
// probe element, less what lies outside the canvas: left, bottom, right, top
// in CSS pixels from the canvas's edges.
EM_JS(void, harvester_safe_insets, (float* out), {
  var probe = document.getElementById('safe-area');
  var canvas = document.querySelector('#canvas');
  var insets = [0, 0, 0, 0];
  if (probe && canvas) {
    var style = getComputedStyle(probe);
    var r = canvas.getBoundingClientRect();
    var width = document.documentElement.clientWidth || window.innerWidth;
    var height = window.innerHeight;
    var px = function(v) { return parseFloat(v) || 0; };
    insets = [Math.max(0, px(style.paddingLeft) - r.left), Math.max(0, px(style.paddingBottom) - (height - r.bottom)),
              Math.max(0, px(style.paddingRight) - (width - r.right)), Math.max(0, px(style.paddingTop) - r.top)];
  }
  for (var i = 0; i < 4; ++i) HEAPF32[(out >> 2) + i] = insets[i];
});
// clang-format on

}  // namespace

namespace engine {

bool WebCanvas::CreateContext(std::string& error) {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = false;  // the page never shows through the game
  attributes.depth = true;
  attributes.stencil = false;
  attributes.antialias = false;  // as on desktop: phones keep their fill rate
  attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
  context_ = emscripten_webgl_create_context(kSelector, &attributes);
  if (context_ <= 0) {
    error = "this browser cannot give the game a WebGL 2 context";
    return false;
  }
  if (emscripten_webgl_make_context_current(context_) != EMSCRIPTEN_RESULT_SUCCESS) {
    error = "the WebGL 2 context cannot be made current";
    return false;
  }
  SyncSize();
  return true;
}

bool WebCanvas::SyncSize() {
  double width = 0.0, height = 0.0;
  emscripten_get_element_css_size(kSelector, &width, &height);
  double ratio = emscripten_get_device_pixel_ratio();
  if (cap_ > 0.0f && ratio > cap_) ratio = cap_;
  Vec2 css(static_cast<float>(width), static_cast<float>(height));
  Vec2 pixels(std::round(static_cast<float>(width * ratio)),
              std::round(static_cast<float>(height * ratio)));
  offset_ =
      Vec2(static_cast<float>(harvester_canvas_left()), static_cast<float>(harvester_canvas_top()));
  float insets[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  harvester_safe_insets(insets);
  Vec4 safe(insets[0], insets[1], insets[2], insets[3]);
  bool insetsMoved = safe != safeInsets_;
  safeInsets_ = safe;
  if (css == css_ && pixels == pixels_) return insetsMoved;
  css_ = css;
  pixels_ = pixels;
  emscripten_set_canvas_element_size(kSelector, static_cast<int>(pixels.x),
                                     static_cast<int>(pixels.y));
  return true;
}

}  // namespace engine

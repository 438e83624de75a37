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
  if (css == css_ && pixels == pixels_) return false;
  css_ = css;
  pixels_ = pixels;
  emscripten_set_canvas_element_size(kSelector, static_cast<int>(pixels.x),
                                     static_cast<int>(pixels.y));
  return true;
}

}  // namespace engine

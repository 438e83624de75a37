// Where the 3D view is drawn when the render scale is below 1: a colour
// texture and depth buffer of the scaled size, then stretched over the
// screen with bilinear filtering before the UI is drawn at full resolution.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/render/GlProgram.h"

namespace engine {

class GlViewTarget {
 public:
  GlViewTarget() = default;
  ~GlViewTarget();
  GlViewTarget(const GlViewTarget&) = delete;
  GlViewTarget& operator=(const GlViewTarget&) = delete;

  bool Init(std::string& error);
  // Binds the target at `pixels` (made or resized as needed).
  void Bind(int width, int height);
  GLuint framebuffer() const { return framebuffer_; }
  // Draws the target over the bound framebuffer's `width` x `height` viewport.
  void Upscale(int width, int height);

 private:
  void Release();

  GlProgram program_;
  GLuint framebuffer_ = 0;
  GLuint color_ = 0;
  GLuint depth_ = 0;
  GLuint emptyVao_ = 0;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace engine

// What draws a gathered frame: the GL renderer in a window, a recording fake
// in tests. The RenderSystem hands it each frame at the end of World::Step.
#pragma once

#include "engine/render/PixelImage.h"
#include "engine/render/RenderStats.h"

namespace engine {

struct RenderFrame;

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual void DrawFrame(const RenderFrame& frame) = 0;
  // The last drawn frame, top row first. False when it cannot be read.
  virtual bool ReadPixels(PixelImage& out) = 0;
  virtual RenderStats stats() const { return {}; }
};

}  // namespace engine

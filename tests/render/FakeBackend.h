// A render backend that keeps copies of what it was asked to draw, and hands
// out a picture of its choosing for screenshots.
#pragma once

#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/render/RenderFrame.h"

namespace test {

class FakeBackend : public engine::RenderBackend {
 public:
  void DrawFrame(const engine::RenderFrame& frame) override { frames.push_back(frame); }
  bool ReadPixels(engine::PixelImage& out) override {
    if (!readable) return false;
    out = picture;
    return true;
  }

  std::vector<engine::RenderFrame> frames;
  engine::PixelImage picture{4, 2};
  bool readable = true;
};

}  // namespace test

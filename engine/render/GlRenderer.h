// The GL backend: clears, draws the scene pass (into a smaller target that
// is then stretched over the screen when the render scale is below 1) and
// then the UI pass at full resolution into the current context's
// framebuffer, and reads the picture back for screenshots.
// Only this and the Gl* passes call GL; needs a current ES 3.0 / WebGL 2 context.
#pragma once

#include <memory>
#include <string>

#include "engine/render/FontLibrary.h"
#include "engine/render/GlScenePass.h"
#include "engine/render/GlUiPass.h"
#include "engine/render/GlViewTarget.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class GlRenderer : public RenderBackend {
 public:
  explicit GlRenderer(std::string fontDir = "");
  ~GlRenderer() override;

  // Builds the shaders, bakes the default font and uploads the sprites.
  // False with the reason when any of it fails.
  bool Init(std::string& error);
  void DrawFrame(const RenderFrame& frame) override;
  bool ReadPixels(PixelImage& out) override;

  RenderStats stats() const override { return stats_; }
  SpriteAtlas& sprites() { return ui_.sprites(); }

 private:
  FontLibrary fonts_;
  GlScenePass scene_;
  GlUiPass ui_;
  GlViewTarget target_;
  Vec2 size_{0.0f};
  RenderStats stats_;
};

}  // namespace engine

#include "engine/render/GlRenderer.h"

#include "engine/render/RenderFrame.h"

namespace engine {

GlRenderer::GlRenderer(std::string fontDir) : fonts_(std::move(fontDir)), ui_(fonts_) {}

GlRenderer::~GlRenderer() = default;

bool GlRenderer::Init(std::string& error) {
  if (!scene_.Init(error)) return false;
  if (!ui_.Init(error)) return false;
  return fonts_.LoadDefault(error);
}

void GlRenderer::DrawFrame(const RenderFrame& frame) {
  size_ = frame.screen;
  glViewport(0, 0, static_cast<GLsizei>(frame.screen.x), static_cast<GLsizei>(frame.screen.y));
  glDepthMask(GL_TRUE);
  glClearColor(frame.clearColor.x, frame.clearColor.y, frame.clearColor.z, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  scene_.Draw(frame);
  ui_.Draw(frame.ui, frame.screen);
  stats_.sceneDrawCalls = scene_.drawCalls();
  stats_.uiDrawCalls = ui_.drawCalls();
  stats_.instanceUploads = scene_.instanceUploads();
  stats_.meshUploads = scene_.meshUploads();
}

bool GlRenderer::ReadPixels(PixelImage& out) {
  int w = static_cast<int>(size_.x), h = static_cast<int>(size_.y);
  if (w <= 0 || h <= 0) return false;
  out = PixelImage(w, h);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
  if (glGetError() != GL_NO_ERROR) return false;
  out.FlipRows();
  // The window is opaque whatever the blending left in the alpha channel.
  for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
  return true;
}

}  // namespace engine

/*
 * Runs one frame through the scene pass, the optional upscale and the UI pass, then gathers their
 * counts into the stats. The scene goes to the smaller target or straight to the window, while the
 * UI is drawn at window size so text stays sharp. Init must succeed before the first DrawFrame,
 * and ReadPixels uses the size that DrawFrame recorded.
 */
#include "engine/render/GlRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderFrame.h"

namespace engine {

// `fonts_` is declared before `ui_`, so it is constructed by the time the UI pass receives it.
GlRenderer::GlRenderer(std::string fontDir) : fonts_(std::move(fontDir)), ui_(fonts_) {}

GlRenderer::~GlRenderer() = default;

bool GlRenderer::Init(std::string& error) {
  if (!scene_.Init(error)) return false;
  if (!target_.Init(error)) return false;
  if (!ui_.Init(error)) return false;
  return fonts_.LoadDefault(error);
}

void GlRenderer::DrawFrame(const RenderFrame& frame) {
  size_ = frame.screen;
  int width = static_cast<int>(frame.screen.x), height = static_cast<int>(frame.screen.y);
  float scale = frame.view ? frame.renderScale : 1.0f;
  // At scale 0.75 a 1280x720 window gives a 960x540 view. The floor of one pixel keeps the target
  // valid at tiny sizes.
  int viewWidth = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale)));
  int viewHeight = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale)));
  bool scaled = viewWidth < width || viewHeight < height;
  GLuint into = 0;
  if (scaled) {
    target_.Bind(viewWidth, viewHeight);
    into = target_.framebuffer();
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    viewWidth = width;
    viewHeight = height;
  }
  // glClear obeys the depth mask, so depth writes must be on or old depth would remain.
  glDepthMask(GL_TRUE);
  glClearColor(frame.clearColor.x, frame.clearColor.y, frame.clearColor.z, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  scene_.Draw(frame, into, viewWidth, viewHeight);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (scaled) target_.Upscale(width, height);
  glViewport(0, 0, width, height);
  ui_.Draw(frame.ui, frame.screen);
  stats_.sceneDrawCalls = scene_.drawCalls();
  stats_.shadowDrawCalls = scene_.shadowDrawCalls();
  stats_.uiDrawCalls = ui_.drawCalls();
  stats_.piecesDrawn = scene_.piecesDrawn();
  stats_.viewWidth = viewWidth;
  stats_.viewHeight = viewHeight;
  stats_.instanceUploads = scene_.instanceUploads();
  stats_.meshUploads = scene_.meshUploads();
}

// Returns false before the first frame, when the recorded size is still zero. GL delivers the
// bottom row first, hence the flip.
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

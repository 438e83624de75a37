/*
 * Owns an off-screen framebuffer and the program that stretches its colour over the screen. After
 * one successful Init, a frame calls Bind, draws the scene, binds the destination framebuffer and
 * then calls Upscale. Bind rebuilds the attachments only when the size changes, and all of it
 * needs the GL context current.
 */
#include "engine/render/GlViewTarget.h"

#include "engine/render/GlSceneShaders.h"

namespace engine {

GlViewTarget::~GlViewTarget() {
  Release();
  if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
}

// Zeroing the names and the size makes a repeated call harmless and forces the next Bind to build
// anew. The empty vertex array does not depend on the size, so it is left alone.
void GlViewTarget::Release() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (color_) glDeleteTextures(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  framebuffer_ = color_ = depth_ = 0;
  width_ = height_ = 0;
}

bool GlViewTarget::Init(std::string& error) {
  SceneShaderSource source = SceneShader(SceneProgram::Upscale, false);
  if (!program_.Build(source.vertex.c_str(), source.fragment.c_str(), error)) return false;
  glGenVertexArrays(1, &emptyVao_);
  return true;
}

void GlViewTarget::Bind(int width, int height) {
  if (width != width_ || height != height_ || !framebuffer_) {
    Release();
    glGenTextures(1, &color_);
    glBindTexture(GL_TEXTURE_2D, color_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Depth is only tested against while drawing, not sampled later, so a renderbuffer is enough.
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    width_ = width;
    height_ = height;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, width_, height_);
}

// The caller must have bound another framebuffer first: sampling color_ while it is attached to
// the one being drawn to is undefined in GL.
void GlViewTarget::Upscale(int width, int height) {
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glDepthMask(GL_FALSE);
  program_.Use();
  glUniform1i(program_.Uniform("uView"), scene_units::kView);
  glActiveTexture(GL_TEXTURE0 + scene_units::kView);
  glBindTexture(GL_TEXTURE_2D, color_);
  // Three vertices are drawn with no attributes behind them, so the vertex shader has to place the
  // corners itself; the empty vertex array is there because a core profile refuses to draw without
  // one.
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glActiveTexture(GL_TEXTURE0);
  glDepthMask(GL_TRUE);
}

}  // namespace engine

// The sun's shadow map: a depth texture of the frame's ShadowView size with
// hardware depth comparison and bilinear filtering (so every lookup is
// already a small soft blend), and the depth-only pass that draws the
// casters into it.
#pragma once

#include <string>

#include "engine/render/GlMeshCache.h"
#include "engine/render/GlProgram.h"
#include "engine/render/RenderFrame.h"

namespace engine {

class GlShadowMap {
 public:
  GlShadowMap() = default;
  ~GlShadowMap();
  GlShadowMap(const GlShadowMap&) = delete;
  GlShadowMap& operator=(const GlShadowMap&) = delete;

  bool Init(std::string& error);
  // Draws the casters; leaves the map's framebuffer bound.
  void Render(const ShadowView& view, GlMeshCache& meshes);
  GLuint texture() const { return texture_; }
  int drawCalls() const { return drawCalls_; }

 private:
  void Ensure(int size);

  GlProgram program_;
  GLuint texture_ = 0;
  GLuint framebuffer_ = 0;
  int size_ = 0;
  int drawCalls_ = 0;
};

}  // namespace engine

// The procedural textures of the 3D view on the GPU: one detail texture per
// Surface (white for Plain), and the water's ripples. Made once at start.
#pragma once

#include <array>

#include "engine/render/Gl.h"
#include "engine/render/Material.h"

namespace engine {

class GlSceneTextures {
 public:
  static constexpr int kDetailSize = 256;
  static constexpr int kRippleSize = 128;

  GlSceneTextures() = default;
  ~GlSceneTextures();
  GlSceneTextures(const GlSceneTextures&) = delete;
  GlSceneTextures& operator=(const GlSceneTextures&) = delete;

  void Init();
  GLuint detail(Surface surface) const { return detail_[static_cast<size_t>(surface)]; }
  GLuint ripples() const { return ripples_; }

 private:
  std::array<GLuint, 7> detail_{};
  GLuint ripples_ = 0;
};

}  // namespace engine

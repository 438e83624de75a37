// Draws the UI over the scene in screen pixels: one vertex buffer for the
// whole frame's quads, the sprite atlas on one texture unit and the batch's
// font atlas on another, with fills and clipping done per pixel.
#pragma once

#include <string>
#include <unordered_map>

#include "engine/render/FontLibrary.h"
#include "engine/render/GlProgram.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/UiGeometry.h"

namespace engine {

class GlUiPass {
 public:
  explicit GlUiPass(FontLibrary& fonts) : fonts_(fonts) {}
  ~GlUiPass();
  GlUiPass(const GlUiPass&) = delete;
  GlUiPass& operator=(const GlUiPass&) = delete;

  bool Init(std::string& error);
  void Draw(const UiDrawList& list, Vec2 screen);
  SpriteAtlas& sprites() { return sprites_; }
  int drawCalls() const { return drawCalls_; }

 private:
  void UploadSprites();
  GLuint FontTexture(const Font& font);
  void EnsureIndices(size_t quads);

  FontLibrary& fonts_;
  SpriteAtlas sprites_;
  UiGeometry geometry_;
  GlProgram program_;
  GLuint vao_ = 0, vertices_ = 0, indices_ = 0, spriteTexture_ = 0;
  size_t indexedQuads_ = 0;
  int spriteRevision_ = -1;
  std::unordered_map<const Font*, GLuint> fontTextures_;
  int drawCalls_ = 0;
};

}  // namespace engine

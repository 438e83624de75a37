// Turns a UiDrawList into quads for one pass over the screen: sprites cut
// into nine pieces when sliced, text into glyph quads. Runs of quads that use
// the same font texture form one batch, so a UI costs a few draw calls.
#pragma once

#include <vector>

#include "engine/render/FontLibrary.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/UiDrawList.h"

namespace engine {

// One corner of a quad, laid out as the UI shader reads it.
struct UiVertex {
  Vec2 position;  // pixels
  Vec2 uv;
  Vec4 color;  // alpha already times the group alpha
  Vec2 local;  // 0..1 across the whole item, for fills
  Vec4 fill;   // method, amount, origin, clockwise
  Vec4 clip;   // min x, min y, max x, max y in pixels
  float mode;  // 0 sprite, 1 glyph
};

struct UiBatch {
  const Font* font = nullptr;  // texture for the glyphs of this batch
  size_t firstQuad = 0;
  size_t quadCount = 0;
};

struct UiGeometry {
  std::vector<UiVertex> vertices;  // four per quad: bottom-left, top-left, top-right, bottom-right
  std::vector<UiBatch> batches;

  size_t quadCount() const { return vertices.size() / 4; }
  void Build(const UiDrawList& list, const SpriteAtlas& sprites, FontLibrary& fonts);

 private:
  void AddQuad(const UiQuad& quad, const SpriteAtlas& sprites);
  void AddText(const UiText& text, FontLibrary& fonts);
  void Emit(const UiRect& rect, Vec4 uv, const UiRect& whole, const Vec4& color, const Vec4& fill,
            const Vec4& clip, float mode);
  void UseFont(const Font* font);
};

}  // namespace engine

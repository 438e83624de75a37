// Turns a UiDrawList into quads for one pass over the screen: sprites cut
// into nine pieces when sliced, rounded boxes and their shadows into one
// quad each that the shader shapes from a distance field, text into glyph
// quads. Runs of quads that use the same font texture form one batch, so a
// UI costs a few draw calls.
#pragma once

#include <vector>

#include "engine/render/FontLibrary.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/TextLayout.h"
#include "engine/render/UiDrawList.h"

namespace engine {

// How the shader colours a quad.
enum class UiMode { Sprite = 0, Glyph = 1, FieldGlyph = 2, RoundedBox = 3, Shadow = 4 };

// One corner of a quad, laid out as the UI shader reads it.
struct UiVertex {
  Vec2 position;  // pixels
  Vec2 uv;
  Vec4 color;  // alpha already times the group alpha
  Vec2 local;  // 0..1 across the whole item, for fills
  Vec4 fill;   // method, amount, origin, clockwise
  Vec4 clip;   // min x, min y, max x, max y in pixels
  // Rounded boxes and shadows: corner radius, outline width, blur and the
  // margin between the quad and the box, in pixels. Distance-field glyphs:
  // the outline's width and the edge's softness in field units.
  Vec4 shape;
  Vec4 outlineColor;
  Vec2 size;   // of the quad in pixels, for the distance field
  Vec2 style;  // mode (a UiMode), saturation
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
  // What every quad of one item shares.
  struct Look {
    Vec4 bottom{1.0f}, top{1.0f};  // colours at the item's lower and upper edges
    Vec4 fill{0.0f};
    Vec4 clip{0.0f};
    Vec4 shape{0.0f};
    Vec4 outline{0.0f};
    UiMode mode = UiMode::Sprite;
    float saturation = 1.0f;
  };

  void AddQuad(const UiQuad& quad, const SpriteAtlas& sprites);
  void AddSliced(const UiQuad& quad, const UiRect& r, const Sprite& s, const Look& look);
  void AddShadow(const UiQuad& quad, const UiRect& r, const Look& look);
  void AddText(const UiText& text, FontLibrary& fonts);
  void AddGlyphs(const TextLayout& layout, Vec2 offset, const Look& look);
  void Emit(const UiRect& rect, Vec4 uv, const UiRect& whole, const Look& look);
  void UseFont(const Font* font);
};

}  // namespace engine

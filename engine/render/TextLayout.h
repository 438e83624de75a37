// Places the glyphs of a UiText in its rectangle: lines broken at '\n' and,
// when wrapping, between words; each line aligned left, centred or right and
// the block aligned top, middle or bottom. Baselines and line starts land on
// whole pixels so text stays crisp.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Font.h"
#include "engine/render/UiDrawList.h"

namespace engine {

struct GlyphQuad {
  UiRect rect;           // screen pixels, origin bottom-left
  float u0, v0, u1, v1;  // atlas coordinates, v0 at the glyph's top
  uint32_t codepoint;
};

struct TextLayout {
  std::vector<GlyphQuad> glyphs;
  std::vector<float> lineWidths;
  float height = 0.0f;  // of the whole block
};

// Code points of UTF-8 text; a malformed byte becomes U+FFFD.
std::vector<uint32_t> DecodeUtf8(const std::string& text);
// Width in pixels of a run of code points at `size`.
float MeasureText(const Font& font, const std::vector<uint32_t>& codepoints, float size);
TextLayout LayoutText(const Font& font, const UiText& text);

}  // namespace engine

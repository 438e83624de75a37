/*
 * Turns TrueType data into one single-channel atlas and a table from code point to glyph quad.
 * Load keeps the font bytes, reads the line metrics, then runs one of two bakes: plain coverage
 * into an atlas of fixed size, or distance fields into the smallest square that holds them. Each
 * step sets up its own stbtt_fontinfo, which points into data_, so the bytes have to be stored
 * before any of them runs. Both bakes fill glyphs_, which Find then reads; a failed load leaves
 * that table empty.
 */
#include "engine/render/Font.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#define STB_RECT_PACK_IMPLEMENTATION
#define STBRP_STATIC
#include <stb/stb_rect_pack.h>
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

namespace engine {
namespace {

// A run of consecutive code points: {32, 95} covers 32 to 126, and {160, 224} covers 160 to 383.
struct Range {
  uint32_t first;
  uint32_t count;
};
// Latin letters with accents cover the languages we localise into.
constexpr Range kRanges[] = {{32, 95}, {160, 224}};
// Bullets, ellipsis, currency, arrows, stars and ticks for the HUD.
const std::vector<int> kSymbols = {0x2022, 0x2026, 0x20AC, 0x2190, 0x2191,
                                   0x2192, 0x2193, 0x2605, 0x2713, 0x00D7};
// The largest distance-field atlas tried before giving up.
constexpr int kMaxFieldAtlas = 2048;

// The empty check comes first because the stb calls read the bytes straight away.
bool InitInfo(const std::vector<uint8_t>& data, stbtt_fontinfo& info) {
  return !data.empty() &&
         stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0));
}

// One distance-field glyph before it is placed in the atlas.
struct FieldGlyph {
  uint32_t codepoint = 0;
  std::vector<uint8_t> pixels;
  int width = 0, height = 0, xoff = 0, yoff = 0;
  float advance = 0.0f;
};

// Packs the rectangles into the smallest square atlas (a power of two) that
// holds them all; 0 when even the largest cannot.
int PackSquare(std::vector<stbrp_rect>& rects) {
  for (int size = 64; size <= kMaxFieldAtlas; size *= 2) {
    // With as many nodes as the atlas is wide, the packer can place rectangles at exact pixel
    // widths.
    std::vector<stbrp_node> nodes(static_cast<size_t>(size));
    stbrp_context context;
    stbrp_init_target(&context, size, size, nodes.data(), static_cast<int>(nodes.size()));
    // Succeeds only when every rectangle was placed. A failed try is simply repeated at double the
    // side, since packing writes all positions afresh.
    if (stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size()))) return size;
  }
  return 0;
}

}  // namespace

bool Font::LoadFile(const std::string& path, std::string& error, const FontBake& bake) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open the font " + path;
    return false;
  }
  std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!Load(std::move(data), error, bake)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

bool Font::Load(std::vector<uint8_t> data, std::string& error, const FontBake& bake) {
  // Cleared before anything can fail, so glyphs of an earlier font never remain beside the new
  // data.
  glyphs_.clear();
  data_ = std::move(data);
  stbtt_fontinfo info;
  if (!InitInfo(data_, info)) {
    error = "not a TrueType font";
    return false;
  }
  bakeSize_ = bake.size > 0.0f ? bake.size : kBakeSize;
  distanceField_ = bake.distanceField;
  ReadMetrics(bakeSize_);
  bool baked = distanceField_ ? BakeDistanceField(bake, error) : BakeCoverage(bake, error);
  // A bake can succeed and still find nothing, when the font lacks every code point asked for;
  // that counts as a failure here.
  if (baked && glyphs_.empty()) {
    error = "none of the glyphs asked for are in the font";
    baked = false;
  }
  if (!baked) glyphs_.clear();
  return baked;
}

void Font::ReadMetrics(float size) {
  stbtt_fontinfo info;
  // The result is not checked because Load has already accepted data_.
  InitInfo(data_, info);
  float scale = stbtt_ScaleForPixelHeight(&info, size);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  // Font units become pixels at the bake size, the same scale the glyph quads use. In TrueType
  // fonts descent is normally negative, as it lies below the baseline.
  ascent_ = static_cast<float>(ascent) * scale;
  descent_ = static_cast<float>(descent) * scale;
  lineGap_ = static_cast<float>(gap) * scale;
}

bool Font::BakeCoverage(const FontBake& bake, std::string& error) {
  stbtt_fontinfo info;
  InitInfo(data_, info);
  atlasWidth_ = atlasHeight_ = kAtlasSize;
  atlas_.assign(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0);
  stbtt_pack_context pack{};  // zeroed: -O3 cannot see stbtt_PackBegin fill it
  // Stride 0 means rows without gaps, and the 2 leaves that many pixels between glyphs so that
  // filtering does not mix neighbours.
  stbtt_PackBegin(&pack, atlas_.data(), kAtlasSize, kAtlasSize, 0, 2, nullptr);

  // Runs of code points: the default ranges and the symbols, or the bake's own list.
  std::vector<std::vector<int>> runs;
  if (bake.codepoints.empty()) {
    for (const Range& r : kRanges) {
      runs.emplace_back();
      for (uint32_t i = 0; i < r.count; ++i) runs.back().push_back(static_cast<int>(r.first + i));
    }
    runs.push_back(kSymbols);
  } else {
    runs.emplace_back(bake.codepoints.begin(), bake.codepoints.end());
  }
  std::vector<std::vector<stbtt_packedchar>> chars;
  std::vector<stbtt_pack_range> ranges;
  for (std::vector<int>& run : runs) {
    // The ranges keep raw pointers into these inner vectors. Growing the outer vector moves the
    // inner ones but leaves their buffers in place, so the pointers stay good; resizing an inner
    // vector before packing ends would break them.
    chars.emplace_back(run.size());
    stbtt_pack_range range{};
    range.font_size = bakeSize_;
    range.array_of_unicode_codepoints = run.data();
    range.num_chars = static_cast<int>(run.size());
    range.chardata_for_range = chars.back().data();
    ranges.push_back(range);
  }
  bool packed =
      stbtt_PackFontRanges(&pack, data_.data(), 0, ranges.data(), static_cast<int>(ranges.size()));
  stbtt_PackEnd(&pack);
  if (!packed) {
    error = "the glyphs do not fit the atlas";
    return false;
  }
  float inv = 1.0f / static_cast<float>(kAtlasSize);
  for (size_t r = 0; r < chars.size(); ++r)
    for (size_t i = 0; i < chars[r].size(); ++i) {
      const stbtt_packedchar& c = chars[r][i];
      auto cp = static_cast<uint32_t>(runs[r][i]);
      // Code points the font lacks are baked as its missing-glyph box; leave them out.
      if (cp != ' ' && !stbtt_FindGlyphIndex(&info, static_cast<int>(cp))) continue;
      // The offsets stay in pixels relative to the pen, while the atlas corners are divided by the
      // side to give 0..1.
      glyphs_[cp] = Glyph{c.xoff,     c.yoff,     c.xoff2,    c.yoff2,   c.x0 * inv,
                          c.y0 * inv, c.x1 * inv, c.y1 * inv, c.xadvance};
    }
  return true;
}

bool Font::BakeDistanceField(const FontBake& bake, std::string& error) {
  stbtt_fontinfo info;
  InitInfo(data_, info);
  float scale = stbtt_ScaleForPixelHeight(&info, bakeSize_);
  std::vector<FieldGlyph> baked;
  for (uint32_t cp : bake.codepoints) {
    int index = stbtt_FindGlyphIndex(&info, static_cast<int>(cp));
    // Index 0 is the font's missing-glyph shape, so the code point is left out and Find falls back
    // for it.
    if (index == 0) continue;
    FieldGlyph g;
    g.codepoint = cp;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info, index, &advance, &bearing);
    g.advance = static_cast<float>(advance) * scale;
    // The field holds kEdgeValue on the outline and falls to 0 at kFieldPixels outside it, which
    // is also the padding added around the glyph. Halfway out it holds half of kEdgeValue.
    unsigned char* field = stbtt_GetGlyphSDF(
        &info, scale, index, kFieldPixels, static_cast<unsigned char>(kEdgeValue),
        static_cast<float>(kEdgeValue) / kFieldPixels, &g.width, &g.height, &g.xoff, &g.yoff);
    // Null for a glyph with no outline, such as a space. It keeps its zero size and is still
    // stored, because text layout needs its advance.
    if (field) {
      g.pixels.assign(field, field + static_cast<size_t>(g.width) * static_cast<size_t>(g.height));
      stbtt_FreeSDF(field, nullptr);
    }
    baked.push_back(std::move(g));
  }
  if (baked.empty()) return true;  // Load says none was found
  std::vector<stbrp_rect> rects(baked.size());
  for (size_t i = 0; i < baked.size(); ++i) {
    // The id leads from a packed rectangle back to its glyph in baked.
    rects[i].id = static_cast<int>(i);
    rects[i].w = baked[i].width + 2;  // a pixel of room on each side keeps filtering apart
    rects[i].h = baked[i].height + 2;
  }
  int size = PackSquare(rects);
  if (size == 0) {
    error = "the glyphs do not fit the atlas";
    return false;
  }
  atlasWidth_ = atlasHeight_ = size;
  atlas_.assign(static_cast<size_t>(size) * static_cast<size_t>(size), 0);
  float inv = 1.0f / static_cast<float>(size);
  for (const stbrp_rect& r : rects) {
    const FieldGlyph& g = baked[static_cast<size_t>(r.id)];
    // Steps over the one-pixel border. A glyph 10 wide takes a 12-wide rectangle; packed at x = 24
    // its pixels fill 25 to 34, and in a 128 atlas its u runs from 25/128 to 35/128.
    int x0 = r.x + 1, y0 = r.y + 1;
    for (int y = 0; y < g.height; ++y)
      std::copy_n(&g.pixels[static_cast<size_t>(y * g.width)], g.width,
                  &atlas_[static_cast<size_t>((y0 + y) * size + x0)]);
    auto fx = static_cast<float>(g.xoff), fy = static_cast<float>(g.yoff);
    glyphs_[g.codepoint] = Glyph{fx,
                                 fy,
                                 fx + static_cast<float>(g.width),
                                 fy + static_cast<float>(g.height),
                                 static_cast<float>(x0) * inv,
                                 static_cast<float>(y0) * inv,
                                 static_cast<float>(x0 + g.width) * inv,
                                 static_cast<float>(y0 + g.height) * inv,
                                 g.advance};
  }
  return true;
}

// Falls back to the question mark, which is present only if it was baked itself; otherwise the
// result is null and the caller must handle it.
const Glyph* Font::Find(uint32_t codepoint) const {
  auto it = glyphs_.find(codepoint);
  if (it == glyphs_.end()) it = glyphs_.find('?');
  return it == glyphs_.end() ? nullptr : &it->second;
}

}  // namespace engine

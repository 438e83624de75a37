#include "engine/render/Font.h"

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

struct Range {
  uint32_t first;
  uint32_t count;
};
// Latin letters with accents cover the languages we localise into.
constexpr Range kRanges[] = {{32, 95}, {160, 224}};
// Bullets, ellipsis, currency, arrows, stars and ticks for the HUD.
const std::vector<int> kSymbols = {0x2022, 0x2026, 0x20AC, 0x2190, 0x2191,
                                   0x2192, 0x2193, 0x2605, 0x2713, 0x00D7};

}  // namespace

bool Font::LoadFile(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open the font " + path;
    return false;
  }
  std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!Load(std::move(data), error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

bool Font::Load(std::vector<uint8_t> data, std::string& error) {
  glyphs_.clear();
  data_ = std::move(data);
  stbtt_fontinfo info;
  if (data_.empty() ||
      !stbtt_InitFont(&info, data_.data(), stbtt_GetFontOffsetForIndex(data_.data(), 0))) {
    error = "not a TrueType font";
    return false;
  }
  atlas_.assign(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0);
  stbtt_pack_context pack;
  stbtt_PackBegin(&pack, atlas_.data(), kAtlasSize, kAtlasSize, 0, 2, nullptr);

  std::vector<std::vector<stbtt_packedchar>> chars;
  std::vector<stbtt_pack_range> ranges;
  std::vector<std::vector<uint32_t>> codepoints;
  for (const Range& r : kRanges) {
    chars.emplace_back(r.count);
    std::vector<uint32_t> cps;
    for (uint32_t i = 0; i < r.count; ++i) cps.push_back(r.first + i);
    codepoints.push_back(cps);
  }
  std::vector<int> symbols = kSymbols;
  chars.emplace_back(symbols.size());
  codepoints.emplace_back(symbols.begin(), symbols.end());
  for (size_t i = 0; i < chars.size(); ++i) {
    stbtt_pack_range range{};
    range.font_size = kBakeSize;
    bool listed = i == chars.size() - 1;
    range.first_unicode_codepoint_in_range = listed ? 0 : static_cast<int>(kRanges[i].first);
    range.array_of_unicode_codepoints = listed ? symbols.data() : nullptr;
    range.num_chars = static_cast<int>(chars[i].size());
    range.chardata_for_range = chars[i].data();
    ranges.push_back(range);
  }
  bool packed =
      stbtt_PackFontRanges(&pack, data_.data(), 0, ranges.data(), static_cast<int>(ranges.size()));
  stbtt_PackEnd(&pack);
  if (!packed) {
    error = "the glyphs do not fit the atlas";
    return false;
  }

  float scale = stbtt_ScaleForPixelHeight(&info, kBakeSize);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  ascent_ = static_cast<float>(ascent) * scale;
  descent_ = static_cast<float>(descent) * scale;
  lineGap_ = static_cast<float>(gap) * scale;

  float inv = 1.0f / static_cast<float>(kAtlasSize);
  for (size_t r = 0; r < chars.size(); ++r)
    for (size_t i = 0; i < chars[r].size(); ++i) {
      const stbtt_packedchar& c = chars[r][i];
      // Code points the font lacks are baked as its missing-glyph box; leave them out.
      if (codepoints[r][i] != ' ' &&
          !stbtt_FindGlyphIndex(&info, static_cast<int>(codepoints[r][i])))
        continue;
      glyphs_[codepoints[r][i]] = Glyph{c.xoff,     c.yoff,     c.xoff2,    c.yoff2,   c.x0 * inv,
                                        c.y0 * inv, c.x1 * inv, c.y1 * inv, c.xadvance};
    }
  return true;
}

const Glyph* Font::Find(uint32_t codepoint) const {
  auto it = glyphs_.find(codepoint);
  if (it == glyphs_.end()) it = glyphs_.find('?');
  return it == glyphs_.end() ? nullptr : &it->second;
}

}  // namespace engine

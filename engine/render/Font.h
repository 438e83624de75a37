// A TrueType font baked once into a one-channel glyph atlas with
// stb_truetype. By default: printable ASCII, Latin-1, Latin Extended-A and a
// few symbols the game shows, as coverage. A FontBake can instead name the
// code points to bake (an icon font's few glyphs) and bake them as signed
// distance fields, which stay sharp at any size and can take an outline.
// Layout scales the baked glyphs to any size.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// At the baked size, relative to the pen on the baseline, y growing down.
struct Glyph {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // v0 is the glyph's top row
  float advance = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
};

struct FontBake {
  std::vector<uint32_t> codepoints;  // empty: the Latin ranges and symbols
  bool distanceField = false;
  float size = 48.0f;  // pixels from the highest ascender to the lowest descender
};

class Font {
 public:
  static constexpr float kBakeSize = 48.0f;
  static constexpr int kAtlasSize = 1024;
  // Distance fields: the atlas value on a glyph's edge, and how many baked
  // pixels the field spans on each side of it.
  static constexpr int kEdgeValue = 128;
  static constexpr int kFieldPixels = 6;

  // False with `error` set when the file is missing or cannot be baked.
  bool LoadFile(const std::string& path, std::string& error, const FontBake& bake = {});
  bool Load(std::vector<uint8_t> data, std::string& error, const FontBake& bake = {});
  bool loaded() const { return !glyphs_.empty(); }

  // The glyph of a code point, '?' for one the font lacks, null when not loaded.
  const Glyph* Find(uint32_t codepoint) const;
  bool Has(uint32_t codepoint) const { return glyphs_.count(codepoint) != 0; }
  // At the baked size, in pixels; ascent above the baseline, descent below (negative).
  float ascent() const { return ascent_; }
  float descent() const { return descent_; }
  float lineGap() const { return lineGap_; }
  float bakeSize() const { return bakeSize_; }
  bool distanceField() const { return distanceField_; }
  // Atlas value change (0..1) per baked pixel of distance, for distance fields.
  static constexpr float kFieldPerPixel = static_cast<float>(kEdgeValue) / kFieldPixels / 255.0f;

  int atlasWidth() const { return atlasWidth_; }
  int atlasHeight() const { return atlasHeight_; }
  const std::vector<uint8_t>& atlas() const { return atlas_; }

 private:
  bool BakeCoverage(const FontBake& bake, std::string& error);
  bool BakeDistanceField(const FontBake& bake, std::string& error);
  void ReadMetrics(float size);

  std::vector<uint8_t> data_;
  std::vector<uint8_t> atlas_;
  std::unordered_map<uint32_t, Glyph> glyphs_;
  float ascent_ = 0, descent_ = 0, lineGap_ = 0;
  float bakeSize_ = kBakeSize;
  bool distanceField_ = false;
  int atlasWidth_ = kAtlasSize, atlasHeight_ = kAtlasSize;
};

}  // namespace engine

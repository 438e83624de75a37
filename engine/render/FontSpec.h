// How a named font other than the default is baked, read from <name>.json
// next to the font files: the font file, whether its glyphs are baked as
// distance fields, the bake size and the glyphs by name, e.g.
//   { "file": "MaterialIcons-Regular.ttf", "distanceField": true,
//     "bakeSize": 64, "glyphs": { "coin": "e263", "close": "e5cd" } }
// Only the named glyphs are baked, so an icon font costs a small atlas. The
// game looks its icons up by the same names.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/render/Font.h"

namespace engine {

struct FontSpec {
  std::string file;
  FontBake bake;
  std::map<std::string, uint32_t> glyphs;  // name to code point

  // Throws ResourceError naming the file and field when it is missing or malformed.
  static FontSpec Load(const std::string& path);
  // The code point of a named glyph, 0 when there is none.
  uint32_t Find(const std::string& name) const;
};

// The UTF-8 text of one code point (nothing for 0 or one past U+10FFFF).
std::string Utf8Of(uint32_t codepoint);

}  // namespace engine

/*
 * Reads a named font's JSON description into the file name and FontBake that Font needs, and
 * encodes code points as UTF-8 so an icon can be drawn as text. Load checks each field as it reads
 * it and throws at the first bad one, so a returned spec is complete.
 */
#include "engine/render/FontSpec.h"

#include <fstream>

#include "engine/core/JsonField.h"

namespace engine {
namespace {

uint32_t CodepointOf(const JsonField& f) {
  std::string hex = f.AsString();
  size_t used = 0;
  unsigned long value = 0;
  try {
    value = std::stoul(hex, &used, 16);
  } catch (const std::exception&) {
    used = 0;
  }
  // stoul stops at the first character it cannot read, so `used` must reach the end: "e263" gives
  // 57955, while "e26x" is refused. Zero is refused because Find returns it for an unknown name.
  if (hex.empty() || used != hex.size() || value == 0 || value > 0x10FFFF)
    f.Fail("expected a code point in hex, like \"e263\"");
  return static_cast<uint32_t>(value);
}

}  // namespace

FontSpec FontSpec::Load(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw ResourceError(path + ": cannot open the font's description");
  // With exceptions turned off, a syntax error yields a discarded value, reported below with the
  // path.
  nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
  if (json.is_discarded()) throw ResourceError(path + ": not valid JSON");
  JsonField root(json, path);
  FontSpec spec;
  spec.file = root["file"].AsString();
  spec.bake.distanceField = root.Bool("distanceField", false);
  spec.bake.size = root.Float("bakeSize", Font::kBakeSize);
  if (spec.bake.size < 8.0f || spec.bake.size > 256.0f)
    root["bakeSize"].Fail("expected 8 to 256 pixels");
  JsonField glyphs = root["glyphs"];
  if (!glyphs.IsObject() || glyphs.raw().empty()) glyphs.Fail("expected glyphs by name");
  for (const auto& [name, value] : glyphs.raw().items()) {
    uint32_t cp = CodepointOf(glyphs[name]);
    spec.glyphs[name] = cp;
    spec.bake.codepoints.push_back(cp);
  }
  return spec;
}

uint32_t FontSpec::Find(const std::string& name) const {
  auto it = glyphs.find(name);
  return it == glyphs.end() ? 0 : it->second;
}

// The leading byte tells the sequence length and each later byte carries six bits: U+E263 becomes
// EE 89 A3.
std::string Utf8Of(uint32_t cp) {
  std::string out;
  if (cp == 0 || cp > 0x10FFFF) return out;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return out;
}

}  // namespace engine

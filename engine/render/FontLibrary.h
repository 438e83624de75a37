// The fonts the UI names, baked on first use: "default" is DejaVu Sans from
// resources/fonts; another name is <name>.ttf there, or the font that
// <name>.json describes (see FontSpec), such as the "icons" font. Unknown
// names fall back to the default font.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/render/Font.h"

namespace engine {

class FontLibrary {
 public:
  static constexpr const char* kDefault = "default";

  // Files are read from `fontDir` ("<resources>/fonts" when empty).
  explicit FontLibrary(std::string fontDir = "");

  // Null (with a logged error, once) when even the default font is missing.
  const Font* Get(const std::string& name);
  // The default font, baked now; false with `error` when it cannot be.
  bool LoadDefault(std::string& error);

 private:
  bool LoadNamed(const std::string& name, Font& font, std::string& error) const;

  std::string dir_;
  std::map<std::string, std::unique_ptr<Font>> fonts_;
  bool defaultFailed_ = false;
};

}  // namespace engine

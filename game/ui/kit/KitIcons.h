// The game's icons: glyphs of the icon font (Material Icons, baked as
// distance fields) by the names fonts/icons.json gives them: "coin", "gem",
// "settings", "shop", "vibration", "video", "close", "lock", "star", "fuel",
// "map", "workers", "factory", "upgrade", "sell" and more. A Text in the
// icon font showing one of these strings draws the icon.
#pragma once

#include <string>

#include "engine/render/FontSpec.h"

namespace game::kit {

class KitIcons {
 public:
  static constexpr const char* kFont = "icons";

  // The shipped icon set, read once.
  static const KitIcons& Get();
  explicit KitIcons(engine::FontSpec spec) : spec_(std::move(spec)) {}

  bool Has(const std::string& name) const { return spec_.Find(name) != 0; }
  // The icon's text, or empty (and a log line) for a name the set lacks.
  std::string Glyph(const std::string& name) const;
  const engine::FontSpec& spec() const { return spec_; }

 private:
  engine::FontSpec spec_;
};

}  // namespace game::kit

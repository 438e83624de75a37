/*
 * Loads the icon font's spec on the first Get, keeps it for the program's life and turns icon
 * names into UTF-8 text for a Text component.
 */
#include "game/ui/kit/KitIcons.h"

#include "engine/core/Log.h"
#include "engine/scene/Resources.h"

namespace game::kit {

const KitIcons& KitIcons::Get() {
  static const KitIcons icons(
      engine::FontSpec::Load(engine::Resources::Root() + "/fonts/" + kFont + ".json"));
  return icons;
}

std::string KitIcons::Glyph(const std::string& name) const {
  uint32_t cp = spec_.Find(name);
  if (cp == 0) engine::Log::Warn("ui kit: no icon '", name, "'");
  return engine::Utf8Of(cp);
}

}  // namespace game::kit

// A popup of the kit: a dimmed backdrop over the whole screen that takes the
// taps meant for what lies beneath, and, inside the safe area, a panel with
// a header ribbon carrying the title, a close button inside its top-right
// corner and a body area for the popup's own content. The whole popup is one
// layout layer, so it is checked apart from the screen under it.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "game/ui/kit/KitButton.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
class World;
}  // namespace engine

namespace game::kit {

struct KitPopup {
  engine::RectTransform* root = nullptr;  // over the whole canvas
  engine::CanvasGroup* group = nullptr;   // fades the whole popup
  engine::Image* backdrop = nullptr;
  engine::RectTransform* panel = nullptr;
  engine::Text* title = nullptr;
  engine::RectTransform* body = nullptr;  // inside the panel, below the header
  KitButton close;
};

// A popup over the whole of `canvas` with a panel of `size` (shrunk to fit
// the safe area with a margin); `closable` false leaves the close button out.
KitPopup MakePopup(engine::World& world, engine::GameObject& canvas, const std::string& name,
                   const std::string& title, engine::Vec2 size, bool closable = true);

}  // namespace game::kit

// Buttons of the kit: a face with its tone's gradient on a darker lip (so
// it stands up from the screen), a soft shadow, an icon, a label or both,
// and the style's pressed look (pushed in, darker) and disabled look (greyed
// out). Icon buttons are round-cornered squares with only an icon; a close
// button sits inside the top-right corner of its panel and answers "back".
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "game/ui/kit/KitStyle.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
class World;
}  // namespace engine

namespace game::kit {

struct ButtonSpec {
  std::string label;             // empty: an icon only
  std::string icon;              // a KitIcons name; empty: a label only
  std::string tone = "primary";  // a KitStyle tone
  engine::Vec2 size{0.0f};       // 0: as wide as the label needs, the style's height
  TextRole text = TextRole::Button;
};

struct KitButton {
  engine::RectTransform* rect = nullptr;
  engine::Button* button = nullptr;
  engine::Image* face = nullptr;
  engine::Text* label = nullptr;  // null for an icon button
  engine::Text* icon = nullptr;   // null for a label-only button

  // Shows or hides the button's disabled look and lets taps through or not.
  void SetEnabled(bool on) const;
};

// The style's pressed and disabled looks on any button.
void ApplyLooks(engine::Button& button);
KitButton MakeButton(engine::World& world, engine::GameObject& parent, const std::string& name,
                     const ButtonSpec& spec);
// A square button with an icon, of the style's icon-button size unless given.
KitButton MakeIconButton(engine::World& world, engine::GameObject& parent, const std::string& name,
                         const std::string& icon, const std::string& tone = "secondary",
                         float size = 0.0f);
// The close button of `panel`, inside its top-right corner.
KitButton MakeCloseButton(engine::World& world, engine::GameObject& panel);

}  // namespace game::kit

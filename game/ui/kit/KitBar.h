// A progress bar of the kit: a dark rounded track with an outline, a fill in
// a bright gradient that grows from the left (set its fill amount), a label
// over it and, optionally, an icon in a badge at the left end.
#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
class World;
}  // namespace engine

namespace game::kit {

struct KitBar {
  engine::RectTransform* rect = nullptr;
  engine::Image* fill = nullptr;
  engine::Text* label = nullptr;
  engine::Text* icon = nullptr;  // null without one

  void SetFill(float amount, const std::string& text) const;
};

// `fillTone` is a KitStyle tone; `icon` a KitIcons name or empty.
KitBar MakeBar(engine::World& world, engine::GameObject& parent, const std::string& name,
               engine::Vec2 size, const std::string& fillTone, const std::string& icon = "");

}  // namespace game::kit

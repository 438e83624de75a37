// A HUD counter: a dark plate with the value, its icon in a round badge at
// the left end, and optionally a small "+" button at the right end (to buy
// more). Coins and gems show this way.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "game/ui/kit/KitButton.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
class World;
}  // namespace engine

namespace game::kit {

struct KitCounter {
  engine::RectTransform* rect = nullptr;
  engine::Text* icon = nullptr;
  engine::Text* value = nullptr;
  KitButton plus;  // empty unless asked for
};

// `iconColor` and `iconEdge` are palette names.
KitCounter MakeCounter(engine::World& world, engine::GameObject& parent, const std::string& name,
                       const std::string& icon, const std::string& iconColor,
                       const std::string& iconEdge, const std::string& value, float width,
                       bool withPlus = false);

}  // namespace game::kit

// Puts the kit's look on widgets that a scene builder has already made and
// wired (their Image, Button and Text stay the ones the panels hold): an
// icon button, a plate (counters, pills) and a bar's track.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "game/ui/kit/KitPanel.h"

namespace engine {
class RectTransform;
class Text;
class World;
}  // namespace engine

namespace game::kit {

// The widget's image becomes a raised face of `tone` with the icon on it;
// a Button on it takes the style's pressed and disabled looks.
void DressButton(engine::World& world, engine::RectTransform& rt, const std::string& icon,
                 const std::string& tone);
// The widget's image becomes a rounded plate (half its height round by default).
void DressPlate(engine::RectTransform& rt, const PanelLook& look);
// A round badge with an icon at the left end of a plate or bar, standing a
// little proud of it.
engine::Text* AddBadge(engine::World& world, engine::RectTransform& plate, const std::string& icon,
                       const std::string& color, const std::string& edge);

}  // namespace game::kit

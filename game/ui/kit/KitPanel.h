// A panel of the kit: a rounded box with the panel's warm gradient, a dark
// outline and a soft drop shadow, crisp at any size. Other colours from the
// palette make wells (a sunken area in a panel) and HUD plates.
#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class World;
}  // namespace engine

namespace game::kit {

struct PanelLook {
  // Palette names: the colour at the bottom, at the top and of the outline
  // (empty: none).
  std::string bottom = "panel";
  std::string top = "panelTop";
  std::string edge = "panelEdge";
  float radius = -1.0f;  // below 0: the style's radius
  bool shadow = true;

  static PanelLook Well() { return {"well", "well", "", -2.0f, false}; }
  static PanelLook Hud() { return {"hud", "hud", "hudEdge", -2.0f, false}; }
};

// Paints `rt` as a panel; a radius of -2 is the style's small radius.
engine::Image* PaintPanel(engine::RectTransform& rt, const PanelLook& look = {});
// A new panel of `size` centred on `position` from the parent's `anchor`.
engine::RectTransform* MakePanel(engine::World& world, engine::GameObject& parent,
                                 const std::string& name, engine::Vec2 anchor, engine::Vec2 size,
                                 engine::Vec2 position = engine::Vec2(0.0f),
                                 const PanelLook& look = {});

}  // namespace game::kit

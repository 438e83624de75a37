// The kit's building blocks: UI objects on the UI layer, laid out by anchors,
// and the kit's plain graphics (rounded boxes, labels in the type scale,
// icons) painted in the style's colours. The widget builders (KitButton,
// KitCounter, KitBar...) are made of these. Widgets size their parts (icons,
// labels, a popup's panel) from the layout as it stands when they are built.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "game/ui/kit/KitStyle.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
class World;
}  // namespace engine

namespace game::kit {

// A child of `parent` anchored between `min` and `max` (fractions of the
// parent) with `size` beyond them, centred on `position` from the anchors.
engine::RectTransform* Node(engine::World& world, engine::GameObject& parent,
                            const std::string& name, engine::Vec2 min, engine::Vec2 max,
                            engine::Vec2 size = engine::Vec2(0.0f),
                            engine::Vec2 position = engine::Vec2(0.0f));
// Over the whole of `parent`, less `inset` on every side.
engine::RectTransform* Fill(engine::World& world, engine::GameObject& parent,
                            const std::string& name, float inset = 0.0f);
// Of `size`, centred on `position` from the parent's `anchor`.
engine::RectTransform* Place(engine::World& world, engine::GameObject& parent,
                             const std::string& name, engine::Vec2 anchor, engine::Vec2 size,
                             engine::Vec2 position = engine::Vec2(0.0f));

// A rounded box on the object: a gradient from `bottom` to `top`, and an
// outline when `edge` is opaque. It takes no taps unless `raycast`.
engine::Image* RoundedBox(engine::RectTransform& rt, float radius, engine::Vec4 bottom,
                          engine::Vec4 top, engine::Vec4 edge = engine::Vec4(0.0f),
                          float outline = 0.0f, bool raycast = false);
// A label over the whole of `parent` in the type scale's size for `role`.
engine::Text* Label(engine::World& world, engine::GameObject& parent, const std::string& text,
                    TextRole role, engine::Vec4 color, bool shadow = false);
// An icon of the icon font over the whole of `parent`, as big as it fits.
engine::Text* Icon(engine::World& world, engine::GameObject& parent, const std::string& icon,
                   engine::Vec4 color, float outline = 0.0f,
                   engine::Vec4 outlineColor = engine::Vec4(0.0f, 0.0f, 0.0f, 1.0f));

}  // namespace game::kit

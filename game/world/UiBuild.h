// Small helpers for building the game scene's UI from config/world.json:
// nodes on the UI layer, stretched children, tinted images, labels and
// widgets laid out by a layout entry.
#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Image;
class JsonField;
class RectTransform;
class Text;
class World;
}  // namespace engine

namespace game::ui_build {

engine::Vec2 Vec2Of(const engine::JsonField& f);
engine::RectTransform* Node(engine::World& world, const std::string& name,
                            engine::GameObject& parent);
engine::RectTransform* Stretched(engine::World& world, const std::string& name,
                                 engine::GameObject& parent);
engine::Image* Paint(engine::RectTransform& rt, const engine::Vec4& color,
                     const char* sprite = "rounded");
engine::Text* Label(engine::World& world, engine::GameObject& parent, const std::string& text,
                    int size);
// A text filling the part of `parent` between the anchors `min` and `max`.
engine::Text* TextBetween(engine::World& world, engine::GameObject& parent, const char* name,
                          engine::Vec2 min, engine::Vec2 max, int size,
                          const std::string& text = "");
// A widget laid out by the entry `name` of `layout`: "anchor", "position",
// "size", "color" and optional "pivot" (default centre), "scale", "sprite".
engine::RectTransform* Widget(engine::World& world, const engine::JsonField& layout,
                              const std::string& name, engine::GameObject& parent);
// A horizontal fill strip over the whole of `bar`, empty at first.
engine::Image* AddBarFill(engine::World& world, engine::RectTransform& bar,
                          const engine::Vec4& color);

}  // namespace game::ui_build

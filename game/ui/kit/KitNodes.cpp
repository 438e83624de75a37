/*
 * Creates the UI objects and plain graphics that the kit's widgets are made of. Fill and Place are
 * Node with fixed choices of anchors, and Label and Icon put their Text on a filling child of the
 * parent. Sizes are read while building, so a parent must be placed and sized before its content
 * is added.
 */
#include "game/ui/kit/KitNodes.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/model/GameLayers.h"
#include "game/ui/kit/KitIcons.h"

namespace game::kit {

using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;
using engine::Vec4;

RectTransform* Node(engine::World& world, GameObject& parent, const std::string& name, Vec2 min,
                    Vec2 max, Vec2 size, Vec2 position) {
  // Widgets size their parts as they are built, so the canvas above must lay
  // out already, before its Awake gives it its RectTransform.
  for (engine::Transform* t = &parent.transform(); t; t = t->parent())
    if (t->gameObject().GetComponent<engine::Canvas>()) RectTransform::Require(t->gameObject());
  GameObject* go = world.CreateObject(name, &parent.transform());
  go->SetLayer(UiLayer());
  RectTransform& rt = RectTransform::Require(*go);
  rt.SetAnchors(min, max);
  // The size adds to the span between the anchors. Where these meet in a point it is the whole
  // size; where they stretch, a negative value shrinks the object.
  rt.SetSizeDelta(size);
  rt.SetAnchoredPosition(position);
  return &rt;
}

RectTransform* Fill(engine::World& world, GameObject& parent, const std::string& name,
                    float inset) {
  // Twice the inset comes off because the object stays centred: in a 100-wide parent an inset of
  // 10 leaves 80, with 10 on either side.
  return Node(world, parent, name, Vec2(0.0f), Vec2(1.0f), Vec2(-2.0f * inset));
}

RectTransform* Place(engine::World& world, GameObject& parent, const std::string& name, Vec2 anchor,
                     Vec2 size, Vec2 position) {
  return Node(world, parent, name, anchor, anchor, size, position);
}

engine::Image* RoundedBox(RectTransform& rt, float radius, Vec4 bottom, Vec4 top, Vec4 edge,
                          float outline, bool raycast) {
  // Adds a new Image on each call, so it is meant for an object that has none yet.
  auto* image = rt.gameObject().AddComponent<engine::Image>();
  image->SetRoundedBox(radius);
  image->SetColor(bottom);
  if (top != bottom) image->SetGradient(top);
  // Needs both a width and an edge colour with some alpha, so the default arguments give no
  // outline.
  if (edge.w > 0.0f && outline > 0.0f) image->SetOutline(outline, edge);
  image->SetRaycastTarget(raycast);
  return image;
}

engine::Text* Label(engine::World& world, GameObject& parent, const std::string& text,
                    TextRole role, Vec4 color, bool shadow) {
  const KitStyle& style = KitStyle::Get();
  RectTransform* rt = Fill(world, parent, "Label");
  auto* label = rt->gameObject().AddComponent<engine::Text>();
  label->SetText(text);
  label->SetFontSize(style.TextSize(role));
  label->SetColor(color);
  label->SetWrap(false);
  // Text lies over the graphic that takes the taps, so it must not catch them itself.
  label->SetRaycastTarget(false);
  if (shadow) label->SetShadow(style.TextShadow());
  return label;
}

engine::Text* Icon(engine::World& world, GameObject& parent, const std::string& icon, Vec4 color,
                   float outline, Vec4 outlineColor) {
  RectTransform* rt = Fill(world, parent, "Icon");
  auto* glyph = rt->gameObject().AddComponent<engine::Text>();
  glyph->SetFont(KitIcons::kFont);
  glyph->SetText(KitIcons::Get().Glyph(icon));
  glyph->SetColor(color);
  glyph->SetWrap(false);
  glyph->SetRaycastTarget(false);
  if (outline > 0.0f) glyph->SetOutline(outline, outlineColor);
  // The icon font's glyphs fill its em square: the text size is the icon's.
  Vec2 size = parent.GetComponent<RectTransform>() ? parent.GetComponent<RectTransform>()->size()
                                                   : Vec2(64.0f);
  // Fixed at build time: the glyph's area follows a parent that is resized later, but its font
  // size does not. A parent of 90 by 60.7 gives 60, and the floor of 1 keeps a tiny or empty
  // parent from giving a size of zero.
  glyph->SetFontSize(std::max(1, static_cast<int>(std::min(size.x, size.y))));
  return glyph;
}

}  // namespace game::kit

/*
 * Small helpers that assemble UI objects from code and layout entries. Node makes the bare object
 * on the UI layer; Stretched, TextBetween and Widget place it, and Paint or a Text component gives
 * it something to show. Label and AddBarFill build on Stretched, so their content covers the
 * parent's rectangle.
 */
#include "game/world/UiBuild.h"

#include "engine/core/JsonField.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/model/GameLayers.h"

namespace game::ui_build {

using engine::GameObject;
using engine::JsonField;
using engine::RectTransform;
using engine::Vec2;
using engine::Vec4;

Vec2 Vec2Of(const JsonField& f) {
  // Checked before indexing, so an array of three numbers is rejected too, not cut short.
  if (!f.IsArray() || f.size() != 2) f.Fail("expected two numbers");
  return {f[0].AsFloat(), f[1].AsFloat()};
}

RectTransform* Node(engine::World& world, const std::string& name, GameObject& parent) {
  GameObject* go = world.CreateObject(name, &parent.transform());
  go->SetLayer(UiLayer());
  return &RectTransform::Require(*go);
}

RectTransform* Stretched(engine::World& world, const std::string& name, GameObject& parent) {
  RectTransform* rt = Node(world, name, parent);
  rt->Stretch();
  return rt;
}

engine::Image* Paint(RectTransform& rt, const Vec4& color, const char* sprite) {
  auto* image = rt.gameObject().AddComponent<engine::Image>();
  image->SetSprite(sprite);
  image->SetColor(color);
  return image;
}

engine::Text* Label(engine::World& world, GameObject& parent, const std::string& text, int size) {
  RectTransform* rt = Stretched(world, "Label", parent);
  auto* label = rt->gameObject().AddComponent<engine::Text>();
  label->SetText(text);
  label->SetFontSize(size);
  return label;
}

engine::Text* TextBetween(engine::World& world, GameObject& parent, const char* name, Vec2 min,
                          Vec2 max, int size, const std::string& text) {
  RectTransform* rt = Node(world, name, parent);
  rt->SetAnchors(min, max);
  // No size beyond the anchors, so the text box spans exactly from `min` to `max` of the parent.
  rt->SetSizeDelta(Vec2(0.0f));
  auto* label = rt->gameObject().AddComponent<engine::Text>();
  label->SetText(text);
  label->SetFontSize(size);
  return label;
}

RectTransform* Widget(engine::World& world, const JsonField& layout, const std::string& name,
                      GameObject& parent) {
  JsonField f = layout[name];
  RectTransform* rt = Node(world, name, parent);
  Vec2 anchor = Vec2Of(f["anchor"]);
  // Both anchors are one point, so the size below is the widget's own and does not grow with the
  // parent.
  rt->SetAnchors(anchor, anchor);
  // Pivot, scale and sprite may be left out of the entry, giving a centred pivot, scale 1 and
  // "rounded"; the other fields are read without a default.
  rt->SetPivot(f.Has("pivot") ? Vec2Of(f["pivot"]) : Vec2(0.5f));
  rt->SetAnchoredPosition(Vec2Of(f["position"]));
  rt->SetSizeDelta(Vec2Of(f["size"]));
  rt->transform().SetLocalScale(engine::Vec3(f.Float("scale", 1.0f)));
  std::string sprite = f.String("sprite", "rounded");
  Paint(*rt, f["color"].AsVec4(), sprite.c_str());
  return rt;
}

engine::Image* AddBarFill(engine::World& world, RectTransform& bar, const Vec4& color) {
  RectTransform* fill = Stretched(world, "Fill", bar.gameObject());
  engine::Image* image = Paint(*fill, color, "bar");
  image->SetType(engine::ImageType::Filled);
  image->SetFillMethod(engine::FillMethod::Horizontal);
  // The bar starts empty; the caller moves it through the returned image's fill amount, with no
  // resizing.
  image->SetFillAmount(0.0f);
  return image;
}

}  // namespace game::ui_build

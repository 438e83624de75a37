/*
 * Restyles widgets that already exist instead of building new ones. DressButton and DressPlate
 * repaint the widget's own Image, which ImageOf finds or adds, so pointers to it held elsewhere
 * stay valid. DressButton and AddBadge also create a child for the icon on each call, so a widget
 * should go through them once.
 */
#include "game/ui/kit/KitDress.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/kit/KitButton.h"
#include "game/ui/kit/KitNodes.h"
#include "game/ui/kit/KitStyle.h"

namespace game::kit {

using engine::Vec2;

namespace {

engine::Image& ImageOf(engine::RectTransform& rt) {
  auto* image = rt.gameObject().GetComponent<engine::Image>();
  return image ? *image : *rt.gameObject().AddComponent<engine::Image>();
}

}  // namespace

void DressButton(engine::World& world, engine::RectTransform& rt, const std::string& icon,
                 const std::string& tone) {
  const KitStyle& style = KitStyle::Get();
  const KitStyle::Tone& t = style.ToneOf(tone);
  // Taken from sizeDelta, which is the widget's real size only when its anchors meet in one point.
  float side = std::min(rt.sizeDelta().x, rt.sizeDelta().y);
  engine::Image& face = ImageOf(rt);
  // Radius and outline shrink or grow with the widget: at half the style's icon-button size, a
  // small radius of 20 becomes 10.
  face.SetRoundedBox(style.smallRadius * side / style.iconButton);
  face.SetColor(t.bottom);
  face.SetGradient(t.top);
  face.SetOutline(style.outline * side / style.iconButton, style.Color("panelEdge"));
  // The inset leaves the icon its share of the side: with a side of 100 and an icon scale of 0.6
  // it is 20, and the icon gets 60.
  engine::RectTransform* glyph =
      Fill(world, rt.gameObject(), "Icon", side * (1.0f - style.iconScale) * 0.5f);
  Icon(world, glyph->gameObject(), icon, t.text, style.iconOutline * 0.5f, t.lip);
  if (auto* button = rt.gameObject().GetComponent<engine::Button>()) ApplyLooks(*button);
}

void DressPlate(engine::RectTransform& rt, const PanelLook& look) {
  const KitStyle& style = KitStyle::Get();
  engine::Image& plate = ImageOf(rt);
  // Any negative radius means half the height here, including the -2 that PaintPanel reads as the
  // small radius.
  float radius = look.radius >= 0.0f ? look.radius : rt.sizeDelta().y * 0.5f;
  plate.SetRoundedBox(radius);
  plate.SetColor(style.Color(look.bottom));
  plate.SetGradient(style.Color(look.top));
  if (!look.edge.empty()) plate.SetOutline(style.outline * 0.75f, style.Color(look.edge));
}

engine::Text* AddBadge(engine::World& world, engine::RectTransform& plate, const std::string& icon,
                       const std::string& color, const std::string& edge) {
  const KitStyle& style = KitStyle::Get();
  float h = plate.sizeDelta().y;
  float badge = h * 1.15f;
  // On a 100-high plate the badge is 115 across and reaches from -20 to 95, so it overhangs the
  // left end.
  engine::RectTransform* box = Place(world, plate.gameObject(), "Badge", Vec2(0.0f, 0.5f),
                                     Vec2(badge), Vec2(badge * 0.5f - h * 0.2f, 0.0f));
  return Icon(world, box->gameObject(), icon, style.Color(color), style.iconOutline,
              style.Color(edge));
}

}  // namespace game::kit

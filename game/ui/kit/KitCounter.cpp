/*
 * Builds a HUD counter on one plate, with all its parts sized as fractions of the style's counter
 * height. The badge is placed first, then the value gets the room between it and the right end,
 * where a plus button may stand. Without that button, the pointers in `plus` stay null.
 */
#include "game/ui/kit/KitCounter.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/kit/KitNodes.h"
#include "game/ui/kit/KitPanel.h"
#include "game/ui/kit/KitStyle.h"

namespace game::kit {

using engine::Vec2;

KitCounter MakeCounter(engine::World& world, engine::GameObject& parent, const std::string& name,
                       const std::string& icon, const std::string& iconColor,
                       const std::string& iconEdge, const std::string& value, float width,
                       bool withPlus) {
  const KitStyle& style = KitStyle::Get();
  float h = style.counterHeight;
  KitCounter c;
  c.rect = Place(world, parent, name, Vec2(0.5f), Vec2(width, h));
  PaintPanel(*c.rect, {"hud", "hud", "hudEdge", h * 0.5f, false});
  // The badge stands a little proud of the plate, at its left end.
  float badge = h * 1.12f;
  engine::RectTransform* box = Place(world, c.rect->gameObject(), "Badge", Vec2(0.0f, 0.5f),
                                     Vec2(badge), Vec2(badge * 0.5f - h * 0.12f, 0.0f));
  c.icon = Icon(world, box->gameObject(), icon, style.Color(iconColor), style.iconOutline,
                style.Color(iconEdge));
  // With a height of 100 the badge is 112 wide and reaches from -12 to 100, so the value starts at
  // 107. On the right it leaves 30, or 100 for the plus button.
  float right = withPlus ? h : h * 0.3f;
  float left = badge - h * 0.05f;
  engine::RectTransform* text = Node(world, c.rect->gameObject(), "Value", Vec2(0.0f), Vec2(1.0f),
                                     Vec2(-left - right, 0.0f), Vec2((left - right) / 2, 0.0f));
  c.value = Label(world, text->gameObject(), value, TextRole::Counter, style.Color("paper"), true);
  if (withPlus) {
    c.plus = MakeIconButton(world, c.rect->gameObject(), "Plus", "plus", "primary", h * 0.86f);
    // Moved from the centre to the right end. At 0.86 of the height and centred half a height in,
    // it keeps the same gap of 0.07 above, below and to its right.
    c.plus.rect->SetAnchors(Vec2(1.0f, 0.5f), Vec2(1.0f, 0.5f));
    c.plus.rect->SetAnchoredPosition(Vec2(-h * 0.5f, 0.0f));
  }
  return c;
}

}  // namespace game::kit

/*
 * Builds a progress bar from nested UI objects and updates it later. MakeBar places the track,
 * insets the fill in it, adds a badge if an icon is named, then gives the label the room that is
 * left. The returned KitBar holds pointers to those parts, so a copy drives the same bar.
 */
#include "game/ui/kit/KitBar.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/kit/KitNodes.h"
#include "game/ui/kit/KitStyle.h"

namespace game::kit {

using engine::Vec2;
using engine::Vec4;

void KitBar::SetFill(float amount, const std::string& text) const {
  if (fill) fill->SetFillAmount(amount);
  if (label) label->SetText(text);
}

KitBar MakeBar(engine::World& world, engine::GameObject& parent, const std::string& name, Vec2 size,
               const std::string& fillTone, const std::string& icon) {
  const KitStyle& style = KitStyle::Get();
  const KitStyle::Tone& tone = style.ToneOf(fillTone);
  KitBar bar;
  bar.rect = Place(world, parent, name, Vec2(0.5f), size);
  float radius = size.y * 0.5f;
  RoundedBox(*bar.rect, radius, style.Color("barTrack"), style.Color("barTrack"),
             style.Color("hudEdge"), style.outline * 0.5f, true);
  // A 60-high bar gets an inset of 6, so its track radius of 30 leaves 24 for the fill and the two
  // curves stay parallel. Below a height of 40 the inset stays at 4.
  float inset = std::max(4.0f, size.y * 0.1f);
  engine::RectTransform* track = Fill(world, bar.rect->gameObject(), "Fill", inset);
  bar.fill = RoundedBox(*track, radius - inset, tone.bottom, tone.top);
  bar.fill->SetType(engine::ImageType::Filled);
  bar.fill->SetFillMethod(engine::FillMethod::Horizontal);
  bar.fill->SetFillAmount(0.0f);
  float left = 0.0f;
  if (!icon.empty()) {
    float badge = size.y * 1.3f;
    engine::RectTransform* box = Place(world, bar.rect->gameObject(), "Badge", Vec2(0.0f, 0.5f),
                                       Vec2(badge), Vec2(badge * 0.25f, 0.0f));
    bar.icon =
        Icon(world, box->gameObject(), icon, style.Color("paper"), style.iconOutline, tone.lip);
    left = badge * 0.75f;
  }
  // A quarter of the badge sticks out of the track. On a 40-high bar the badge is 52 wide and ends
  // at 39, so the label area is 39 narrower and shifts right by 19.5.
  engine::RectTransform* text = Node(world, bar.rect->gameObject(), "Text", Vec2(0.0f), Vec2(1.0f),
                                     Vec2(-left, 0.0f), Vec2(left / 2, 0.0f));
  bar.label = Label(world, text->gameObject(), "", TextRole::Caption, style.Color("paper"), true);
  bar.label->SetFontSize(std::max(8, static_cast<int>(size.y * 0.6f)));
  return bar;
}

}  // namespace game::kit

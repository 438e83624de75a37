/*
 * Turns a signed amount into short text and builds the icon-and-number tag that shows it.
 * MakePriceTag lays out the nodes once and hands back pointers to them; SetAmount later rewrites
 * the text alone, through the same FormatAmount, so a tag reads alike when built and when updated.
 * The currency helpers give the names that MakePriceTag looks up in the icon set and the style's
 * palette.
 */
#include "game/ui/kit/KitPriceTag.h"

#include <cmath>
#include <cstdio>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/kit/KitNodes.h"
#include "game/ui/kit/KitPanel.h"
#include "game/ui/kit/KitStyle.h"

namespace game::kit {

using engine::Vec2;

// Magnitudes below 10000 keep all their digits; larger ones are scaled by thousands: 12999 becomes
// 12.999, is cut to 12.9 and reads "12.9k".
std::string FormatAmount(int64_t amount) {
  const char* sign = amount < 0 ? "-" : "";
  // Magnitudes in unsigned: the most negative amount has no positive twin.
  uint64_t magnitude =
      amount < 0 ? 0 - static_cast<uint64_t>(amount) : static_cast<uint64_t>(amount);
  char buffer[32];
  if (magnitude < 10000) {
    std::snprintf(buffer, sizeof buffer, "%s%llu", sign,
                  static_cast<unsigned long long>(magnitude));
    return buffer;
  }
  const char* units[] = {"k", "M", "B", "T", "Q"};
  double value = static_cast<double>(magnitude) / 1000.0;
  int unit = 0;
  // Stops at the last unit, so the largest int64_t reads "9223.3Q" instead of running past the
  // table.
  while (value >= 1000.0 && unit < 4) {
    value /= 1000.0;
    ++unit;
  }
  // One decimal, cut rather than rounded up, so a price never reads higher than it is.
  double cut = std::floor(value * 10.0) / 10.0;
  std::snprintf(buffer, sizeof buffer, "%s%.1f%s", sign, cut, units[unit]);
  return buffer;
}

const char* CurrencyIcon(Currency currency) { return currency == Currency::Coins ? "coin" : "gem"; }
const char* CurrencyColor(Currency currency) {
  return currency == Currency::Coins ? "coin" : "gem";
}
const char* CurrencyEdge(Currency currency) {
  return currency == Currency::Coins ? "coinEdge" : "gemEdge";
}

void KitPriceTag::SetAmount(int64_t value) const {
  if (amount) amount->SetText(FormatAmount(value));
}

KitPriceTag MakePriceTag(engine::World& world, engine::GameObject& parent, const std::string& name,
                         Currency currency, int64_t amount, Vec2 size, bool plate) {
  const KitStyle& style = KitStyle::Get();
  KitPriceTag tag;
  tag.rect = Place(world, parent, name, Vec2(0.5f), size);
  if (plate) PaintPanel(*tag.rect, PanelLook::Hud());
  float side = size.y * 0.82f;
  engine::RectTransform* box = Place(world, tag.rect->gameObject(), "CurrencyIcon",
                                     Vec2(0.0f, 0.5f), Vec2(side), Vec2(side * 0.5f + 6.0f, 0));
  tag.icon =
      Icon(world, box->gameObject(), CurrencyIcon(currency), style.Color(CurrencyColor(currency)),
           style.iconOutline * 0.6f, style.Color(CurrencyEdge(currency)));
  // The icon has 6 units on each side. For a height of 80, side is 65.6 and left 77.6; the
  // stretched text is narrowed by 87.6 and moved right by 33.8, so it starts at 77.6 and ends 10
  // before the right edge.
  float left = side + 12.0f;
  engine::RectTransform* text =
      Node(world, tag.rect->gameObject(), "Amount", Vec2(0.0f), Vec2(1.0f),
           Vec2(-left - 10.0f, 0.0f), Vec2((left - 10.0f) / 2, 0.0f));
  tag.amount = Label(world, text->gameObject(), FormatAmount(amount), TextRole::Button,
                     style.Color("paper"), true);
  tag.amount->SetFontSize(static_cast<int>(size.y * 0.62f));
  return tag;
}

}  // namespace game::kit

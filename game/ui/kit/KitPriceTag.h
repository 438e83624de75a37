// A price: the currency's icon (a gold coin or a blue gem, outlined so it
// reads on any colour) and the amount beside it, on a small plate. Used on
// buy buttons and shop cards.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
class World;
}  // namespace engine

namespace game::kit {

enum class Currency { Coins, Gems };

struct KitPriceTag {
  engine::RectTransform* rect = nullptr;
  engine::Text* icon = nullptr;
  engine::Text* amount = nullptr;

  void SetAmount(int64_t amount) const;
};

// The kit's short form of an amount: 950, 12.5k, 3.4M.
std::string FormatAmount(int64_t amount);
// The icon name and palette colours of a currency.
const char* CurrencyIcon(Currency currency);
const char* CurrencyColor(Currency currency);
const char* CurrencyEdge(Currency currency);

// A tag of `size` centred in `parent` (the plate is left out when `plate` is false, as on a
// button).
KitPriceTag MakePriceTag(engine::World& world, engine::GameObject& parent, const std::string& name,
                         Currency currency, int64_t amount, engine::Vec2 size, bool plate = true);

}  // namespace game::kit

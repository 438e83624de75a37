// One level of a harvester upgrade line: its coin price and what it adds
// (power points, or capacity units for the storage line).
#pragma once

namespace game {

struct Upgrade {
  int price = 0;
  int power = 0;
};

}  // namespace game

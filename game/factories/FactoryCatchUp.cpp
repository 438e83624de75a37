// The catch-up arithmetic of a factory.
#include "game/factories/FactoryCatchUp.h"

#include <algorithm>
#include <cmath>

namespace game {

FactoryCatchUp CatchUpUnits(int units, int capacity, float secondsPerUnit,
                            std::optional<double> elapsedSeconds) {
  capacity = std::max(capacity, 0);
  FactoryCatchUp out{std::clamp(units, 0, capacity), 0.0f};
  if (!elapsedSeconds || !(*elapsedSeconds > 0.0) || !(secondsPerUnit > 0.0f)) return out;
  const double perUnit = secondsPerUnit;
  // Compared before the cast, so years away cannot overflow the count.
  const double made = std::floor(*elapsedSeconds / perUnit);
  const double room = static_cast<double>(capacity - out.units);
  out.units += static_cast<int>(std::min(made, room));
  out.headStart = static_cast<float>(std::fmod(*elapsedSeconds, perUnit));
  return out;
}

}  // namespace game

// The level figures of a factory.
#include "game/factories/FactoryData.h"

#include <algorithm>

namespace game {
namespace {

// Adds one level's offsets to a factory's base figures, holding capacity at 0 or more and time at
// this floor or more.
constexpr float kMinSecondsPerUnit = 0.1f;

}  // namespace

FactoryFigures FiguresAt(const FactoryData& data, int level) {
  FactoryFigures f{data.capacity, data.timeToCreateUnit, data.pricePerUnit};
  if (data.upgradesData.empty()) return f;
  // With three entries MaxLevel is 2, so level 5 reads index 2 and level -1 reads index 0.
  const FactoryUpgrade& up =
      data.upgradesData[static_cast<size_t>(std::clamp(level, 0, data.MaxLevel()))];
  f.capacity = std::max(0, data.capacity + up.capacityIncrement);
  f.secondsPerUnit = std::max(kMinSecondsPerUnit, data.timeToCreateUnit - up.timePerUnitDecrement);
  f.pricePerUnit = data.pricePerUnit + static_cast<float>(up.pricePerUnitIncrement);
  return f;
}

}  // namespace game

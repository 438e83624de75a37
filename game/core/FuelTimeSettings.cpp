/*
 * Reads the two fuel factors from the config resource and checks both before handing them to the
 * caller.
 */
#include "game/core/FuelTimeSettings.h"

#include "engine/scene/Resources.h"

namespace game {

FuelTimeSettings FuelTimeSettings::Load() {
  engine::JsonField f = engine::Resources::Load(kResource);
  FuelTimeSettings s;
  s.fuelMultiplier = f["fuelMultiplier"].AsFloat();
  s.fuelProvidedPercentage = f["fuelProvidedPercentage"].AsFloat();
  // The negated comparison makes NaN fail as well.
  if (!(s.fuelMultiplier >= 0.0f)) f["fuelMultiplier"].Fail("must not be negative");
  if (!(s.fuelProvidedPercentage >= 0.0f)) f["fuelProvidedPercentage"].Fail("must not be negative");
  return s;
}

}  // namespace game

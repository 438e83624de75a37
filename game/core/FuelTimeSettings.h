// The two fuel-controller factors a level's fuel time is computed with. Until
// the fuel controller exists they come from config/fuel, the file it will
// read its own values from, so both always agree.
#pragma once

namespace game {

struct FuelTimeSettings {
  static constexpr const char* kResource = "config/fuel";

  float fuelMultiplier = 1.0f;
  float fuelProvidedPercentage = 100.0f;  // percent of the computed time given

  // Throws engine::ResourceError naming the file and field when damaged.
  static FuelTimeSettings Load();
};

}  // namespace game

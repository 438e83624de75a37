// Turns time away into a factory's units: whole units of the time, up to the
// storage, and the rest of the time as a head start on the next unit.
#pragma once

#include <optional>

namespace game {

struct FactoryCatchUp {
  int units = 0;
  float headStart = 0.0f;  // seconds of the next unit already spent
};

// `elapsedSeconds` is none when no moment was stored: the saved units stay
// and production starts afresh. A clock set back (elapsed below zero) adds
// nothing and gives no head start. Units outside 0..capacity (an edited
// store) are brought into it.
FactoryCatchUp CatchUpUnits(int units, int capacity, float secondsPerUnit,
                            std::optional<double> elapsedSeconds);

}  // namespace game

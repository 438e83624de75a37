/*
 * Works out the gain and pitch a cue plays at from a parameter and a step count.
 */
#include "engine/audio/SoundCue.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// NaN would pass through std::clamp, so anything not finite becomes 0.
float Unit(float t) { return std::isfinite(t) ? std::clamp(t, 0.0f, 1.0f) : 0.0f; }

}  // namespace

float SoundCue::GainAt(float parameter) const { return gain * parameterGain.At(Unit(parameter)); }

float SoundCue::PitchAt(float parameter, int step) const {
  // std::clamp needs its upper bound no lower than its lower one, hence the max. With maxSteps 8
  // and stepSemitones 1, step 12 counts as 8 and raises the pitch by 2^(8/12), about 1.59.
  int steps = std::clamp(step, 0, std::max(maxSteps, 0));
  return pitch * parameterPitch.At(Unit(parameter)) *
         std::pow(2.0f, stepSemitones * static_cast<float>(steps) / 12.0f);
}

}  // namespace engine

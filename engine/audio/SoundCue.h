// One entry of a sound catalogue: which clip plays, in which group, how
// loud and high, and how its gain and pitch follow the game: a parameter in
// 0..1 (an engine's speed, a cutting rate) moves each between two values,
// and a step count (the coins of one stream) raises the pitch by semitones.
#pragma once

#include <string>

#include "engine/audio/AudioGroup.h"

namespace engine {

struct SoundCue {
  struct Range {
    float from = 1.0f;  // at parameter 0
    float to = 1.0f;    // at parameter 1
    float At(float t) const { return from + (to - from) * t; }
  };

  std::string name;
  AudioGroup group = AudioGroup::Effects;
  float gain = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  bool spatial = false;  // placed in the world when played with a position
  Range parameterGain;
  Range parameterPitch;
  float stepSemitones = 0.0f;
  int maxSteps = 0;

  // Parameter clamped to 0..1, steps to 0..maxSteps.
  float GainAt(float parameter) const;
  float PitchAt(float parameter, int step) const;
};

}  // namespace engine

// Makes a sound from a recipe (JSON) instead of a recording: layers of
// oscillators (sine, triangle, square, saw) and noise, each with a pitch
// glide, an envelope, optional filters, tremolo and vibrato, played once or
// as a sequence of notes on a step grid. A looping recipe comes out
// seamless: notes that ring past the end carry on at the start, and steady
// layers are cross-faded over the loop point. The same recipe always gives
// the same samples. Recipe fields:
//   seconds, loop, level (peak after normalising, default 0.8), layers[]:
//   wave, freq (or note), freqEnd, gain, start, length, attack, decay, sustain,
//   release, lowpass, highpass, tremolo {rate, depth}, vibrato {rate, depth
//   in semitones}, notes ["C4", ".", "x", ...] with step (seconds per token)
//   and hold (seconds each note sounds; default one step).
#pragma once

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/JsonField.h"

namespace engine {

// Throws ResourceError naming the file and field of a bad recipe.
AudioClip SynthesizeSound(const std::string& name, const JsonField& recipe, int sampleRate);

// "A4" is 440 Hz; sharps with '#', flats with 'b'. NaN for anything else.
float NoteFrequency(const std::string& note);

}  // namespace engine

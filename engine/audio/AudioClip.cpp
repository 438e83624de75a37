/*
 * Turns sound data into the 16-bit mono clips the audio device uploads, converting float samples
 * once at creation.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<int16_t> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), samples_(std::move(samples)) {}

AudioClip AudioClip::FromFloats(std::string name, int sampleRate,
                                const std::vector<float>& samples) {
  std::vector<int16_t> pcm(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) {
    // Clamping would let NaN through, so every non-finite sample becomes silence.
    float s = std::isfinite(samples[i]) ? std::clamp(samples[i], -1.0f, 1.0f) : 0.0f;
    // The scale is symmetric: -1 gives -32767, and 0.5 gives 16384 after rounding.
    pcm[i] = static_cast<int16_t>(std::lround(s * 32767.0f));
  }
  return AudioClip(std::move(name), sampleRate, std::move(pcm));
}

}  // namespace engine

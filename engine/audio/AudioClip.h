// One sound in memory: mono 16-bit samples at a sample rate, with the name
// the game plays it by. Mono so that world sounds can be placed in 3D.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  AudioClip() = default;
  AudioClip(std::string name, int sampleRate, std::vector<int16_t> samples);
  // Samples in [-1, 1]; anything outside is clipped.
  static AudioClip FromFloats(std::string name, int sampleRate, const std::vector<float>& samples);

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }
  const std::vector<int16_t>& samples() const { return samples_; }
  size_t frames() const { return samples_.size(); }
  double seconds() const {
    return sampleRate_ > 0 ? static_cast<double>(samples_.size()) / sampleRate_ : 0.0;
  }
  bool empty() const { return samples_.empty(); }

 private:
  std::string name_;
  int sampleRate_ = 0;
  std::vector<int16_t> samples_;
};

}  // namespace engine

// The device's vibration motor, as the platform offers it: the browser's
// vibration API on the web, a log line on desktop, a recording in tests.
#pragma once

#include <vector>

namespace engine {

// A vibration pattern: step i lasts durations[i] milliseconds at
// amplitudes[i] (0..255); after the last step it goes on from `repeat`
// (none when negative).
struct Waveform {
  std::vector<int> durations;
  std::vector<int> amplitudes;
  int repeat = -1;
};

class HapticsDevice {
 public:
  virtual ~HapticsDevice() = default;
  virtual void Vibrate(int milliseconds) = 0;
  virtual void Play(const Waveform& waveform) = 0;
  // A steady buzz of `intensity` and `sharpness` (0..1) for `seconds`.
  virtual void PlayContinuous(float intensity, float sharpness, float seconds) = 0;
  virtual void Cancel() = 0;
};

}  // namespace engine

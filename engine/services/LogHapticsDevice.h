// Haptics of a machine with no vibration motor: the first vibration of each
// kind is a log line, the rest are counted (a harvest taps the motor for
// every crop cut) and the counts are logged when the device goes.
#pragma once

#include "engine/services/HapticsDevice.h"

namespace engine {

class LogHapticsDevice final : public HapticsDevice {
 public:
  ~LogHapticsDevice() override;

  void Vibrate(int milliseconds) override;
  void Play(const Waveform& waveform) override;
  void PlayContinuous(float intensity, float sharpness, float seconds) override;
  void Cancel() override;

  int vibrations() const { return vibrations_; }

 private:
  int vibrations_ = 0;
  int patterns_ = 0;
};

}  // namespace engine

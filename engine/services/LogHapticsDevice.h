// Haptics of a machine with no vibration motor: every call is a log line.
#pragma once

#include "engine/services/HapticsDevice.h"

namespace engine {

class LogHapticsDevice final : public HapticsDevice {
 public:
  void Vibrate(int milliseconds) override;
  void Play(const Waveform& waveform) override;
  void PlayContinuous(float intensity, float sharpness, float seconds) override;
  void Cancel() override;
};

}  // namespace engine

#include "engine/services/LogHapticsDevice.h"

#include "engine/core/Log.h"

namespace engine {

void LogHapticsDevice::Vibrate(int milliseconds) {
  Log::Info("Haptics: vibrate ", milliseconds, " ms");
}

void LogHapticsDevice::Play(const Waveform& waveform) {
  Log::Info("Haptics: waveform of ", waveform.durations.size(), " steps, repeating from ",
            waveform.repeat);
}

void LogHapticsDevice::PlayContinuous(float intensity, float sharpness, float seconds) {
  Log::Info("Haptics: continuous, intensity ", intensity, ", sharpness ", sharpness, ", ", seconds,
            " s");
}

void LogHapticsDevice::Cancel() { Log::Info("Haptics: cancelled"); }

}  // namespace engine

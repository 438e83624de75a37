/*
 * Counts calls instead of driving a motor; Play and PlayContinuous share one counter, so only the
 * first call to either is logged.
 */
#include "engine/services/LogHapticsDevice.h"

#include "engine/core/Log.h"

namespace engine {

LogHapticsDevice::~LogHapticsDevice() {
  // A single call already had its own line, so totals start at two.
  if (vibrations_ + patterns_ > 1)
    Log::Info("Haptics: ", vibrations_, " vibrations and ", patterns_, " patterns in all");
}

void LogHapticsDevice::Vibrate(int milliseconds) {
  if (vibrations_++ == 0)
    Log::Info("Haptics: vibrate ", milliseconds, " ms (the next ones are counted)");
}

void LogHapticsDevice::Play(const Waveform& waveform) {
  if (patterns_++ == 0)
    Log::Info("Haptics: waveform of ", waveform.durations.size(), " steps, repeating from ",
              waveform.repeat);
}

void LogHapticsDevice::PlayContinuous(float intensity, float sharpness, float seconds) {
  if (patterns_++ == 0)
    Log::Info("Haptics: continuous, intensity ", intensity, ", sharpness ", sharpness, ", ",
              seconds, " s");
}

// Nothing plays here, so there is nothing to stop.
void LogHapticsDevice::Cancel() {}

}  // namespace engine

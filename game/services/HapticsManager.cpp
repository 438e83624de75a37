/*
 * Passes haptic requests on to the device and guards the continuous buzz with one flag: starting
 * sets it, stopping clears it, and a repeated start or stop does nothing. Pausing the application
 * goes through the same stop, and resuming does not start the buzz again.
 */
#include "game/services/HapticsManager.h"

#include "engine/scene/World.h"
#include "engine/services/DeviceServices.h"

namespace game {

void HapticsManager::Awake() {
  if (!_instance) _instance = this;
}

void HapticsManager::OnDestroy() {
  if (_instance == this) _instance = nullptr;
}

void HapticsManager::OnApplicationPause(bool paused) {
  if (paused) StopContinuousHaptic();
}

void HapticsManager::StartInstantHaptic(HapticKind) {
  world().system<engine::DeviceServices>().Vibrate(kInstantMilliseconds);
}

// The pattern file is for devices with their own haptic player; the
// waveform serves the others, repeating from its second step.
void HapticsManager::StartContinuousHaptic(const std::string&, const engine::Waveform& waveform) {
  if (continuousHapticRunning) return;
  auto& devices = world().system<engine::DeviceServices>();
  if (useAdvanceHapticsOnAndroid) {
    engine::Waveform repeating = waveform;
    repeating.repeat = 1;
    devices.PlayWaveform(repeating);
  } else {
    devices.PlayContinuous(hapticIntensity, hapticSharpness, kContinuousSeconds);
  }
  continuousHapticRunning = true;
}

void HapticsManager::StopContinuousHaptic() {
  // Without this return, pausing with no buzz running would still send the device a cancel.
  if (!continuousHapticRunning) return;
  world().system<engine::DeviceServices>().CancelVibrations();
  continuousHapticRunning = false;
}

}  // namespace game

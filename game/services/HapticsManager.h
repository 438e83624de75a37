// Haptic feedback: a short tap for coin drops, gem drops and crop cuts, and
// a continuous buzz while the razor blade runs. The device's own switch
// (set by the vibration button) silences all of it.
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/services/HapticsDevice.h"
#include "game/services/HapticKind.h"

namespace game {

class HapticsManager : public engine::Component {
 public:
  static inline HapticsManager* _instance = nullptr;
  static constexpr int kInstantMilliseconds = 30;
  static constexpr float kContinuousSeconds = 10.0f;

  void Awake() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

  // The kind asked for does not change the tap.
  void StartInstantHaptic(HapticKind type);
  void StartContinuousHaptic(const std::string& patternFile, const engine::Waveform& waveform);
  void StopContinuousHaptic();

  float hapticIntensity = 0.2f;
  float hapticSharpness = 0.2f;
  HapticKind continuousHapticTypeToUse = HapticKind::LightImpact;
  bool useAdvanceHapticsOnAndroid = false;
  bool continuousHapticRunning = false;
};

}  // namespace game

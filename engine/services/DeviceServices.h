// The device services of a World: vibration, notices and opening a web
// address. Each starts as its log-only form; the app hands in the
// platform's own (OpenPlatformDevices) and tests hand in recordings.
// The haptics switch is the device library's global one: while it is off
// no vibration, instant or continuous, reaches the motor.
#pragma once

#include <memory>
#include <string>

#include "engine/scene/WorldSystem.h"
#include "engine/services/HapticsDevice.h"
#include "engine/services/NoticeDevice.h"
#include "engine/services/UrlDevice.h"

namespace engine {

class DeviceServices : public WorldSystem {
 public:
  DeviceServices();
  ~DeviceServices() override;

  void SetHaptics(std::unique_ptr<HapticsDevice> device);
  void SetNotices(std::unique_ptr<NoticeDevice> device);
  void SetUrls(std::unique_ptr<UrlDevice> device);

  bool hapticsEnabled() const { return hapticsEnabled_; }
  // Switching off also stops a vibration that is running.
  void SetHapticsEnabled(bool enabled);
  void Vibrate(int milliseconds);
  void PlayWaveform(const Waveform& waveform);
  void PlayContinuous(float intensity, float sharpness, float seconds);
  void CancelVibrations();

  // Logged when the platform could not show it.
  bool ShowNotice(const std::string& title, const std::string& body);
  void OpenUrl(const std::string& url);

 private:
  std::unique_ptr<HapticsDevice> haptics_;
  std::unique_ptr<NoticeDevice> notices_;
  std::unique_ptr<UrlDevice> urls_;
  bool hapticsEnabled_ = true;
};

}  // namespace engine

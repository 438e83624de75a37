/*
 * Passes vibration, notice and link requests on to three replaceable devices, which are never null
 * because the setters ignore an empty pointer. The haptics switch holds back the calls that begin
 * a vibration but not CancelVibrations.
 */
#include "engine/services/DeviceServices.h"

#include "engine/core/Log.h"
#include "engine/services/LogHapticsDevice.h"
#include "engine/services/LogNoticeDevice.h"
#include "engine/services/LogUrlDevice.h"

namespace engine {

DeviceServices::DeviceServices()
    : haptics_(std::make_unique<LogHapticsDevice>()),
      notices_(std::make_unique<LogNoticeDevice>()),
      urls_(std::make_unique<LogUrlDevice>()) {}

DeviceServices::~DeviceServices() = default;

// The replaced device is destroyed at once.
void DeviceServices::SetHaptics(std::unique_ptr<HapticsDevice> device) {
  if (device) haptics_ = std::move(device);
}
void DeviceServices::SetNotices(std::unique_ptr<NoticeDevice> device) {
  if (device) notices_ = std::move(device);
}
void DeviceServices::SetUrls(std::unique_ptr<UrlDevice> device) {
  if (device) urls_ = std::move(device);
}

void DeviceServices::SetHapticsEnabled(bool enabled) {
  // Sent only on the change from on to off, so switching off twice cancels once. It goes to the
  // device directly and does not depend on the flag.
  if (hapticsEnabled_ && !enabled) haptics_->Cancel();
  hapticsEnabled_ = enabled;
}

void DeviceServices::Vibrate(int milliseconds) {
  if (hapticsEnabled_) haptics_->Vibrate(milliseconds);
}
void DeviceServices::PlayWaveform(const Waveform& waveform) {
  if (hapticsEnabled_) haptics_->Play(waveform);
}
void DeviceServices::PlayContinuous(float intensity, float sharpness, float seconds) {
  if (hapticsEnabled_) haptics_->PlayContinuous(intensity, sharpness, seconds);
}
void DeviceServices::CancelVibrations() { haptics_->Cancel(); }

bool DeviceServices::ShowNotice(const std::string& title, const std::string& body) {
  // The result is the device's own answer; on false the caller can fall back to another way of
  // telling the player.
  if (notices_->Show(title, body)) return true;
  Log::Info("Notice (not shown by the platform): ", title, " - ", body);
  return false;
}

void DeviceServices::OpenUrl(const std::string& url) { urls_->Open(url); }

}  // namespace engine

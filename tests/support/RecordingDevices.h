// Device services that record what the game asked of them, for tests:
// vibrations, notices and web addresses. Install() hands them to a World
// and returns what they will record into.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "engine/services/DeviceServices.h"

namespace test {

struct DeviceLog {
  std::vector<std::string> haptics;  // "vibrate 30", "waveform 3 from 1", "continuous 10", "cancel"
  std::vector<std::string> notices;  // "title|body"
  std::vector<std::string> urls;
  bool noticesShown = true;  // what the notice device answers
};

class RecordingHaptics final : public engine::HapticsDevice {
 public:
  explicit RecordingHaptics(DeviceLog& log) : log_(log) {}
  void Vibrate(int ms) override { log_.haptics.push_back("vibrate " + std::to_string(ms)); }
  void Play(const engine::Waveform& w) override {
    log_.haptics.push_back("waveform " + std::to_string(w.durations.size()) + " from " +
                           std::to_string(w.repeat));
  }
  void PlayContinuous(float, float, float seconds) override {
    log_.haptics.push_back("continuous " + std::to_string(static_cast<int>(seconds)));
  }
  void Cancel() override { log_.haptics.push_back("cancel"); }

 private:
  DeviceLog& log_;
};

class RecordingNotices final : public engine::NoticeDevice {
 public:
  explicit RecordingNotices(DeviceLog& log) : log_(log) {}
  bool Show(const std::string& title, const std::string& body) override {
    log_.notices.push_back(title + "|" + body);
    return log_.noticesShown;
  }

 private:
  DeviceLog& log_;
};

class RecordingUrls final : public engine::UrlDevice {
 public:
  explicit RecordingUrls(DeviceLog& log) : log_(log) {}
  bool Open(const std::string& url) override {
    log_.urls.push_back(url);
    return true;
  }

 private:
  DeviceLog& log_;
};

inline void InstallRecordingDevices(engine::World& world, DeviceLog& log) {
  auto& devices = world.system<engine::DeviceServices>();
  devices.SetHaptics(std::make_unique<RecordingHaptics>(log));
  devices.SetNotices(std::make_unique<RecordingNotices>(log));
  devices.SetUrls(std::make_unique<RecordingUrls>(log));
}

}  // namespace test

#include "engine/app/PlatformDevices.h"

#include <emscripten.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/services/DeviceServices.h"

namespace {

// The EM_JS bodies below are JavaScript, which the formatter would break.
// Every call is guarded: a browser may lack the API or refuse it.
// clang-format off
EM_JS(void, harvester_vibrate, (const int* steps, int count), {
  try {
    if (!navigator.vibrate) return;
    var pattern = [];
    for (var i = 0; i < count; ++i) pattern.push(HEAP32[(steps >> 2) + i]);
    navigator.vibrate(pattern.length === 1 ? pattern[0] : pattern);
  } catch (e) {}
});

EM_JS(int, harvester_notify, (const char* title, const char* body), {
  try {
    if (typeof Notification === 'undefined') return 0;
    if (Notification.permission === 'granted') {
      new Notification(UTF8ToString(title), { body: UTF8ToString(body), tag: 'channel_1' });
      return 1;
    }
  } catch (e) {}
  return 0;
});

// Browsers ask the player only from a tap: the game's first tap asks, once.
EM_JS(void, harvester_ask_for_notices, (), {
  try {
    if (typeof Notification === 'undefined' || Notification.permission !== 'default') return;
    document.addEventListener('pointerup', function () {
      try { Notification.requestPermission().catch(function () {}); } catch (e) {}
    }, { once: true });
  } catch (e) {}
});

EM_JS(int, harvester_open_url, (const char* url), {
  try {
    var opened = window.open(UTF8ToString(url), '_blank', 'noopener');
    return opened === null ? 0 : 1;
  } catch (e) { return 0; }
});
// clang-format on

}  // namespace

namespace engine {
namespace {

// The browser's vibration API takes whole milliseconds; a pattern alternates
// vibration and pause, so amplitudes of 0 become pauses.
class WebHapticsDevice final : public HapticsDevice {
 public:
  void Vibrate(int milliseconds) override { harvester_vibrate(&milliseconds, 1); }
  void Play(const Waveform& waveform) override {
    std::vector<int> pattern;
    for (size_t i = 0; i < waveform.durations.size(); ++i) {
      bool on = i >= waveform.amplitudes.size() || waveform.amplitudes[i] > 0;
      if ((pattern.size() % 2 == 0) != on) pattern.push_back(0);
      pattern.push_back(waveform.durations[i]);
    }
    if (!pattern.empty()) harvester_vibrate(pattern.data(), static_cast<int>(pattern.size()));
  }
  void PlayContinuous(float, float, float seconds) override {
    Vibrate(static_cast<int>(seconds * 1000.0f));
  }
  void Cancel() override {
    int none = 0;
    harvester_vibrate(&none, 1);
  }
};

class WebNoticeDevice final : public NoticeDevice {
 public:
  WebNoticeDevice() { harvester_ask_for_notices(); }
  bool Show(const std::string& title, const std::string& body) override {
    return harvester_notify(title.c_str(), body.c_str()) != 0;
  }
};

class WebUrlDevice final : public UrlDevice {
 public:
  bool Open(const std::string& url) override { return harvester_open_url(url.c_str()) != 0; }
};

}  // namespace

void OpenPlatformDevices(DeviceServices& services) {
  services.SetHaptics(std::make_unique<WebHapticsDevice>());
  services.SetNotices(std::make_unique<WebNoticeDevice>());
  services.SetUrls(std::make_unique<WebUrlDevice>());
}

}  // namespace engine

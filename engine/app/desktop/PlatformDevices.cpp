#include "engine/app/PlatformDevices.h"

#include <libnotify/notify.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Log.h"
#include "engine/services/DeviceServices.h"

namespace engine {
namespace {

// Notices through libnotify. A machine with no session bus (CI, a plain
// console) or no notification service gets none, and the services log them.
class DesktopNoticeDevice final : public NoticeDevice {
 public:
  ~DesktopNoticeDevice() override {
    if (ready_) notify_uninit();
  }

  bool Show(const std::string& title, const std::string& body) override {
    if (!Ready()) return false;
    NotifyNotification* notice = notify_notification_new(title.c_str(), body.c_str(), nullptr);
    GError* error = nullptr;
    bool shown = notify_notification_show(notice, &error);
    if (error) {
      Log::Info("Notification service: ", error->message);
      g_error_free(error);
    }
    g_object_unref(G_OBJECT(notice));
    return shown;
  }

 private:
  bool Ready() {
    if (tried_) return ready_;
    tried_ = true;
    // Without a session bus the library would try to start one: do not.
    if (!std::getenv("DBUS_SESSION_BUS_ADDRESS")) {
      Log::Info("Notifications: no session bus, notices go to the log");
      return false;
    }
    ready_ = notify_init("Harvester");
    if (!ready_) Log::Info("Notifications: the notification service did not answer");
    return ready_;
  }

  bool tried_ = false;
  bool ready_ = false;
};

}  // namespace

void OpenPlatformDevices(DeviceServices& services) {
  services.SetNotices(std::make_unique<DesktopNoticeDevice>());
}

}  // namespace engine

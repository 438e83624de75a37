// Hands the World the device services of this platform: on desktop the
// freedesktop notification service when one answers (vibration and web
// addresses stay log lines); in the browser its vibration, Notification and
// new-tab calls.
#pragma once

namespace engine {

class DeviceServices;

void OpenPlatformDevices(DeviceServices& services);

}  // namespace engine

// Shows a notice to the player outside the game's own screens: the desktop's
// notification service, the browser's Notification API.
#pragma once

#include <string>

namespace engine {

class NoticeDevice {
 public:
  virtual ~NoticeDevice() = default;
  // False when the platform could not show it (no service, not allowed).
  virtual bool Show(const std::string& title, const std::string& body) = 0;
};

}  // namespace engine

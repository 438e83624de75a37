// One reminder text of the local notifications.
#pragma once

#include <string>

namespace game {

struct NotificationData {
  std::string title;
  std::string body;
};

}  // namespace game

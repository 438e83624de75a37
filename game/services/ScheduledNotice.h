// A notification waiting in the schedule: its text, when it falls due (wall
// clock ticks, UTC), how often it comes back (0: once) and its channel.
#pragma once

#include <cstdint>
#include <string>

namespace game {

struct ScheduledNotice {
  std::string title;
  std::string body;
  int64_t fireAtTicks = 0;
  int64_t repeatSeconds = 0;
  std::string channel;

  bool operator==(const ScheduledNotice&) const = default;
};

}  // namespace game

// The pending local notifications, kept in the saved store so that the list
// is the same after a relaunch: nothing delivers a notice to a closed game,
// so the ones that fall due while it runs in the background are shown then
// and the rest wait in the store until the next focus change replaces them.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/store/KeyValueStore.h"
#include "game/services/ScheduledNotice.h"

namespace game {

class NotificationSchedule {
 public:
  static constexpr std::string_view kStoreKey = "LocalNotificationsSchedule";

  // Reads the saved list; a damaged one is logged and dropped.
  explicit NotificationSchedule(engine::KeyValueStore& store);

  const std::vector<ScheduledNotice>& pending() const { return pending_; }
  void CancelAll();
  void Schedule(ScheduledNotice notice);
  // The notices due at `nowTicks`, each once however long it has been due;
  // a repeating one moves on to its next time after now, the others go.
  std::vector<ScheduledNotice> TakeDue(int64_t nowTicks);

 private:
  void Write();

  engine::KeyValueStore& store_;
  std::vector<ScheduledNotice> pending_;
};

}  // namespace game

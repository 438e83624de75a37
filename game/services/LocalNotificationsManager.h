// Local notifications that bring the player back: the daily reminders, the
// factories being full and the free gems being ready. Every focus change
// cancels the pending ones; losing focus schedules them anew. A notice that
// falls due while the game still runs (in the background) is shown through
// the platform.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "game/services/NotificationData.h"
#include "game/services/NotificationSchedule.h"

namespace game {

class LocalNotificationsManager : public engine::Component {
 public:
  static constexpr const char* kChannelId = "channel_1";
  static constexpr const char* kChannelName = "Default Channel";
  static constexpr const char* kChannelDescription = "Generic notifications";
  static constexpr int kChannelImportance = 3;  // the service's default importance
  static constexpr int64_t kRepeatSeconds = 24 * 3600;
  // Factories that fill this fast would call the player back at once: an hour instead.
  static constexpr double kShortestFactoryWait = 300.0;
  static constexpr double kFactoryWaitInstead = 3600.0;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationFocus(bool focused) override;

  int fireHour = 19;
  int fireMinute = 0;
  std::vector<int> notificationDays;
  std::vector<NotificationData> notificationsData;

  // Seams for the parts that are not built yet; unset, their notice is not scheduled.
  struct Hooks {
    // The longest time any factory needs to fill up, in seconds.
    std::function<double()> longestFactoryFillSeconds;
    // The free-gems timer's total seconds.
    std::function<double()> freeGemsTotalSeconds;
  } hooks;

  const NotificationSchedule& schedule() const { return *schedule_; }

 private:
  void ScheduleAll();
  void ScheduleReminders(int64_t nowTicks);
  void ScheduleAfter(const char* title, const char* body, int64_t nowTicks, double seconds);
  // Today's fireHour:fireMinute:00, local time, as UTC ticks.
  int64_t TodayAtFireTime(int64_t nowTicks) const;

  std::unique_ptr<NotificationSchedule> schedule_;
};

}  // namespace game

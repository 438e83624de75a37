/*
 * Turns the listed days, the fire time and two optional hooks into notices held by a
 * NotificationSchedule, and shows the ones that fall due. Awake creates that schedule, so it has
 * to run before any other method here. A focus change clears the list and refills it when focus is
 * lost, while Update takes out what is due. Times are passed around as UTC ticks, and local time
 * matters only for the reminder hour.
 */
#include "game/services/LocalNotificationsManager.h"

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/scene/World.h"
#include "engine/services/DeviceServices.h"

namespace game {

void LocalNotificationsManager::Awake() {
  schedule_ = std::make_unique<NotificationSchedule>(world().store());
}

void LocalNotificationsManager::Start() {
  engine::Log::Info("Notification channel ", kChannelId, " (", kChannelName, ": ",
                    kChannelDescription, ", importance ", kChannelImportance, ")");
}

void LocalNotificationsManager::OnApplicationFocus(bool focused) {
  schedule_->CancelAll();
  if (!focused) ScheduleAll();
  // The schedule only sets its text in the store, so this one save covers the cancel and every
  // notice added after it.
  world().store().Save();
}

void LocalNotificationsManager::Update() {
  if (schedule_->pending().empty()) return;
  std::vector<ScheduledNotice> due = schedule_->TakeDue(world().clock().NowUtcTicks());
  // When nothing is due the schedule has not changed, so updates without a notice skip the save.
  if (due.empty()) return;
  auto& devices = world().system<engine::DeviceServices>();
  for (const ScheduledNotice& n : due) devices.ShowNotice(n.title, n.body);
  world().store().Save();
}

void LocalNotificationsManager::ScheduleAll() {
  int64_t now = world().clock().NowUtcTicks();
  ScheduleReminders(now);
  if (hooks.longestFactoryFillSeconds) {
    double fill = hooks.longestFactoryFillSeconds();
    ScheduleAfter("Factories Are Full", "Get back and claim your earnings!", now,
                  fill <= kShortestFactoryWait ? kFactoryWaitInstead : fill);
  }
  if (hooks.freeGemsTotalSeconds)
    ScheduleAfter("Free Gems", "Your free gems are ready to collect!", now,
                  hooks.freeGemsTotalSeconds());
}

// One reminder on each listed day. Only the last comes back every day after,
// so that no day ever gets more than one (a daily repeat on every day's
// reminder would pile up one more each day).
void LocalNotificationsManager::ScheduleReminders(int64_t nowTicks) {
  if (notificationsData.empty() || notificationDays.empty()) return;
  int64_t base = TodayAtFireTime(nowTicks);
  for (size_t i = 0; i < notificationDays.size(); ++i) {
    int pick = world().random().Range(0, static_cast<int>(notificationsData.size()));
    const NotificationData& text = notificationsData[static_cast<size_t>(pick)];
    // Days count from today: with days {1, 3} and 19:00, the reminders fall tomorrow and in three
    // days at 19:00, and only the second repeats.
    ScheduledNotice n{text.title, text.body,
                      base + notificationDays[i] * engine::kSecondsPerDay * engine::kTicksPerSecond,
                      i + 1 == notificationDays.size() ? kRepeatSeconds : 0, kChannelId};
    schedule_->Schedule(std::move(n));
  }
}

void LocalNotificationsManager::ScheduleAfter(const char* title, const char* body, int64_t nowTicks,
                                              double seconds) {
  auto ticks = static_cast<int64_t>(seconds * static_cast<double>(engine::kTicksPerSecond));
  schedule_->Schedule({title, body, nowTicks + ticks, kRepeatSeconds, kChannelId});
}

int64_t LocalNotificationsManager::TodayAtFireTime(int64_t nowTicks) const {
  const int64_t day = engine::kSecondsPerDay * engine::kTicksPerSecond;
  int64_t offset = world().clock().LocalOffsetSeconds(nowTicks) * engine::kTicksPerSecond;
  int64_t localNow = nowTicks + offset;
  // The remainder of a negative number is negative in C++, so a day is added before the second
  // modulo. With a day of 24 and a time of -5, the remainder becomes 19 and midnight is -24, not
  // 0.
  int64_t localMidnight = localNow - ((localNow % day) + day) % day;
  int64_t at = localMidnight + (fireHour * 3600 + fireMinute * 60) * engine::kTicksPerSecond;
  // Back to UTC: at an offset of +2 hours, 19:00 local is 17:00 UTC.
  return at - offset;
}

}  // namespace game

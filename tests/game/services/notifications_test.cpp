// Local notifications on the fake clock: what losing focus schedules, that
// focus changes and relaunches never leave duplicates, reminders at most once
// a day, the factories' hour, and notices shown while the game runs on.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/core/Log.h"
#include "game/services/LocalNotificationsManager.h"
#include "game/services/NotificationSchedule.h"
#include "tests/game/services/DeviceScene.h"

namespace {

using game::LocalNotificationsManager;
using game::ScheduledNotice;

// Notice times are in engine ticks, and kDay doubles as the divisor that turns a tick time into a
// whole day number.
constexpr int64_t kTick = engine::kTicksPerSecond;
constexpr int64_t kHour = 3600 * kTick;
constexpr int64_t kDay = 24 * kHour;

// Start is kept apart from the constructor so that a test can call it again after Relaunch to
// build a new manager. Until then the manager pointer still refers to the one from the earlier
// run.
struct NoticeScene : test::DeviceScene {
  NoticeScene() { Start(); }
  void Start() {
    manager =
        world->CreateObject("LocalNotificationsManager")->AddComponent<LocalNotificationsManager>();
    manager->fireHour = 19;
    manager->fireMinute = 30;
    // Days ahead of the day the player leaves, so three reminders for only two texts. Which text
    // lands on which day is therefore not something a test can pin down.
    manager->notificationDays = {1, 2, 4};
    manager->notificationsData = {{"Come back", "The crops grew"}, {"Harvest time", "Go!"}};
    // The hook reads factoryFill when it is called, not now, so a test can change the field after
    // construction and before focus is lost. It holds this scene's address, so the scene must stay
    // where it was built.
    manager->hooks.longestFactoryFillSeconds = [this] { return factoryFill; };
    manager->hooks.freeGemsTotalSeconds = [] { return 7200.0; };
    Frames(1);
  }
  // Each round gains focus first and then loses it, so after one or more rounds the player is away
  // and a fresh set of notices is pending.
  void LeaveAndReturn(int times) {
    for (int i = 0; i < times; ++i) {
      world->SendApplicationFocus(true);
      world->SendApplicationFocus(false);
    }
  }
  // Returned by value: a list taken before a focus change stays as it was and can be compared with
  // a later one.
  std::vector<ScheduledNotice> Pending() const { return manager->schedule().pending(); }
  // How many reminders would show on each local day from day `from` on, as
  // far as `days` ahead.
  std::map<int64_t, int> RemindersPerDay(int64_t from, int days) const {
    std::map<int64_t, int> perDay;
    for (const ScheduledNotice& n : Pending()) {
      // The factory and gem notices have their own timing and may share a day with a reminder, so
      // counting them would spoil the once-a-day check.
      if (n.title == "Factories Are Full" || n.title == "Free Gems") continue;
      // A repeating notice steps by its own period. A one-off steps by the whole window, which
      // carries it past the end after one count as long as it fires at or after `from`.
      for (int64_t at = n.fireAtTicks;
           at<from + days * kDay; at += n.repeatSeconds> 0 ? n.repeatSeconds * kTick : days * kDay)
        ++perDay[at / kDay];
    }
    return perDay;
  }

  LocalNotificationsManager* manager = nullptr;
  double factoryFill = 5400.0;
};

TEST(Notifications, LosingFocusSchedulesTheRemindersTheFactoriesAndTheGems) {
  NoticeScene s;  // 2026-03-10 09:30 UTC, local time two hours ahead
  s.clock->SetLocalOffset(2 * 3600);
  s.world->SendApplicationFocus(false);
  std::vector<ScheduledNotice> p = s.Pending();
  // Three reminders, one for each listed day, then the factories, then the gems. The indexes below
  // rely on that order.
  ASSERT_EQ(p.size(), 5u);
  int64_t today = engine::CivilToTicks(2026, 3, 10, 17, 30);  // 19:30 local
  EXPECT_EQ(p[0].fireAtTicks, today + kDay);
  EXPECT_EQ(p[1].fireAtTicks, today + 2 * kDay);
  EXPECT_EQ(p[2].fireAtTicks, today + 4 * kDay);
  EXPECT_EQ(p[3].title, "Factories Are Full");
  EXPECT_EQ(p[3].body, "Get back and claim your earnings!");
  // 5400 seconds is over an hour, so the fill time is used as it is; the next test covers a
  // shorter one.
  EXPECT_EQ(p[3].fireAtTicks, s.now + 5400 * kTick);
  EXPECT_EQ(p[4].title, "Free Gems");
  EXPECT_EQ(p[4].body, "Your free gems are ready to collect!");
  EXPECT_EQ(p[4].fireAtTicks, s.now + 2 * kHour);
  for (const ScheduledNotice& n : p) EXPECT_EQ(n.channel, "channel_1");
  EXPECT_TRUE(p[0].title == "Come back" || p[0].title == "Harvest time");
}

TEST(Notifications, FactoriesThatFillFastCallBackAnHourLater) {
  NoticeScene s;
  // Two minutes is below the one-hour minimum, so the notice is expected at an hour and not at 120
  // seconds.
  s.factoryFill = 120.0;
  s.world->SendApplicationFocus(false);
  EXPECT_EQ(s.Pending()[3].fireAtTicks, s.now + kHour);
}

TEST(Notifications, RemindersComeAtMostOnceADayAndKeepComingDaily) {
  NoticeScene s;
  s.world->SendApplicationFocus(false);
  int64_t today = s.now / kDay;
  // Ten days from 09:30 end on day 10 at 09:30, before that evening's reminder, so day 9 is the
  // last one counted.
  std::map<int64_t, int> perDay = s.RemindersPerDay(s.now, 10);
  for (const auto& [day, count] : perDay) EXPECT_EQ(count, 1) << "day " << day - today;
  EXPECT_EQ(perDay.count(today + 3), 0u);  // not a listed day
  // Days 1 and 2 come from one-off reminders and the run from day 4 on from a daily repeat. If day
  // 1 repeated as well, day 2 would count two and day 3 would not be empty.
  for (int d : {1, 2, 4, 5, 6, 7, 8, 9}) EXPECT_EQ(perDay.count(today + d), 1u) << d;
}

TEST(Notifications, FocusChangesAndRelaunchesNeverLeaveDuplicates) {
  NoticeScene s;
  s.world->SendApplicationFocus(false);
  std::vector<ScheduledNotice> once = s.Pending();
  // Gaining focus empties the list and losing it fills the list again, so the size must match a
  // single departure however many rounds are made.
  s.LeaveAndReturn(3);
  EXPECT_EQ(s.Pending().size(), once.size());
  s.world->SendApplicationFocus(true);  // back in the game: nothing pending
  EXPECT_TRUE(s.Pending().empty());
  s.world->SendApplicationFocus(false);

  // Quit while away; three launches later, each away again an hour later.
  for (int launch = 0; launch < 3; ++launch) {
    // One hour is shorter than both the 5400 second factory time and the 7200 second gem time.
    // Each round schedules afresh from the new time, so nothing falls due although three hours
    // pass in all.
    s.clock->AdvanceSeconds(3600);
    s.Relaunch();
    s.Start();
    // No focus event has been sent since the relaunch, so these notices can only have come from
    // the save.
    EXPECT_EQ(s.Pending().size(), once.size()) << "kept from the last run";
    s.world->SendApplicationFocus(true);
    s.world->SendApplicationFocus(false);
    EXPECT_EQ(s.Pending().size(), once.size());
    EXPECT_EQ(s.RemindersPerDay(s.clock->NowUtcTicks(), 10).size(), 8u);
  }
  EXPECT_TRUE(s.log.notices.empty());  // none fell due meanwhile
}

TEST(Notifications, ANoticeThatFallsDueWhileTheGameRunsIsShownOnce) {
  NoticeScene s;
  // 9000 seconds puts the factories after the gems at 7200, so that just one notice falls due in
  // this test.
  s.factoryFill = 9000.0;
  s.world->SendApplicationFocus(false);  // in the background, still running
  s.clock->AdvanceSeconds(7199);
  s.Frames(2);
  EXPECT_TRUE(s.log.notices.empty());
  s.clock->AdvanceSeconds(1);
  // More than one frame runs after the due moment, so a notice shown again on each frame would
  // appear in the log more than once.
  s.Frames(3);
  EXPECT_EQ(s.log.notices,
            std::vector<std::string>{"Free Gems|Your free gems are ready to collect!"});
  // It comes back a day later, not again now.
  std::vector<ScheduledNotice> pending = s.Pending();
  auto gems = std::find_if(pending.begin(), pending.end(),
                           [](const ScheduledNotice& n) { return n.title == "Free Gems"; });
  ASSERT_NE(gems, pending.end());
  // s.now is still the time at the start of the scene: the first showing was two hours after it,
  // and the repeat is one day after that showing.
  EXPECT_EQ(gems->fireAtTicks, s.now + 2 * kHour + kDay);
}

TEST(Notifications, ANoticeThePlatformCannotShowIsLogged) {
  engine::ScopedLogCapture log;
  NoticeScene s;
  s.log.noticesShown = false;
  s.world->SendApplicationFocus(false);
  // Exactly the factory time; the gems are not due for another 1800 seconds.
  s.clock->AdvanceSeconds(5400);
  s.Frames(1);
  EXPECT_TRUE(log.Contains("Notice (not shown by the platform): Factories Are Full"));
}

TEST(NotificationSchedule, ADamagedSaveStartsEmptyWithALogLine) {
  engine::ScopedLogCapture log;
  engine::MemoryStore store;
  // This text is valid JSON with a number where the title should be a string, while the second one
  // below does not parse at all. Both must end in an empty schedule.
  store.SetString(std::string(game::NotificationSchedule::kStoreKey), "[{\"title\": 3}]");
  game::NotificationSchedule schedule(store);
  EXPECT_TRUE(schedule.pending().empty());
  EXPECT_TRUE(log.Contains("is damaged"));
  store.SetString(std::string(game::NotificationSchedule::kStoreKey), "not json");
  EXPECT_TRUE(game::NotificationSchedule(store).pending().empty());
}

TEST(NotificationSchedule, ARepeatingNoticeLongOverdueShowsOnceAndMovesPastNow) {
  engine::MemoryStore store;
  game::NotificationSchedule schedule(store);
  schedule.Schedule({"Daily", "body", 10 * kDay, 24 * 3600, "channel_1"});
  schedule.Schedule({"Once", "body", 11 * kDay, 0, "channel_1"});
  // By day 13 and one hour the daily notice has missed days 10, 11, 12 and 13. It is handed out
  // once and moves to day 14, the first repeat after now, while the one-off leaves the list.
  std::vector<ScheduledNotice> due = schedule.TakeDue(13 * kDay + kHour);
  ASSERT_EQ(due.size(), 2u);
  ASSERT_EQ(schedule.pending().size(), 1u);
  EXPECT_EQ(schedule.pending()[0].fireAtTicks, 14 * kDay);
  // A second schedule built on the same store reads back the same list, so TakeDue must have
  // written its changes.
  EXPECT_EQ(game::NotificationSchedule(store).pending(), schedule.pending());  // saved
}

}  // namespace

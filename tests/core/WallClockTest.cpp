// Calendar arithmetic and the system wall clock.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/WallClock.h"

namespace engine {
namespace {

// Ticks count from 0001-01-01 00:00:00; months and days count from 1.
struct CivilCase {
  int year, month, day, hour, minute, second;
  int64_t ticks;
};

TEST(WallClock, CivilDateTimesToTicks) {
  // The expected ticks are built from day counts worked out by hand, not from the code under test.
  // The last row is the start of the last second of year 9999, and kMaxTicks is the final tick
  // within that second.
  const CivilCase cases[] = {
      {1, 1, 1, 0, 0, 0, 0},
      {1, 1, 2, 0, 0, 0, 86400 * kTicksPerSecond},
      // 1969 years of 365 days plus 492 - 19 + 4 = 477 leap days = 719162 days.
      {1970, 1, 1, 0, 0, 0, kUnixEpochTicks},
      // 2000 was a leap year (divisible by 400): Feb 29 is 59 days after Jan 1,
      // and 2000-01-01 is 730119 days after 0001-01-01.
      {2000, 2, 29, 12, 0, 0,
       (730119LL + 59) * 86400 * kTicksPerSecond + 12 * 3600 * kTicksPerSecond},
      // 1900 was not (divisible by 100): Mar 1 follows Feb 28.
      {1900, 3, 1, 0, 0, 0, (693595LL + 59) * 86400 * kTicksPerSecond},
      {9999, 12, 31, 23, 59, 59, kMaxTicks - (kTicksPerSecond - 1)},
  };
  for (const CivilCase& c : cases) {
    EXPECT_EQ(CivilToTicks(c.year, c.month, c.day, c.hour, c.minute, c.second), c.ticks)
        << c.year << "-" << c.month << "-" << c.day;
  }
}

TEST(WallClock, EveryDayFrom1800To2200MatchesTheCLibrary) {
  // std::tm counts years from 1900 and months from 0, hence the shifts here and in the comparison
  // below.
  std::tm first{};
  first.tm_year = 1800 - 1900;
  first.tm_mon = 0;
  first.tm_mday = 1;
  std::tm last = first;
  last.tm_year = 2200 - 1900;
  // timegm reads the fields as UTC, so each day is exactly kSecondsPerDay long and t stays a whole
  // number of days. The division is therefore exact for the negative times before 1970 too.
  for (std::time_t t = timegm(&first), end = timegm(&last); t <= end; t += kSecondsPerDay) {
    std::tm civil{};
    ASSERT_NE(gmtime_r(&t, &civil), nullptr);
    ASSERT_EQ(DaysFromCivil(civil.tm_year + 1900, civil.tm_mon + 1, civil.tm_mday),
              t / kSecondsPerDay)
        << civil.tm_year + 1900 << "-" << civil.tm_mon + 1 << "-" << civil.tm_mday;
  }
}

// Copies the text, because the pointer from getenv may not survive a later setenv. An empty
// optional marks a variable that was not set.
std::optional<std::string> SavedEnv(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::optional<std::string>(value) : std::nullopt;
}

// Switches the time zone of the whole process while it lives. The old value is saved before setenv
// replaces it, and tzset makes the C library take up each change.
class TimeZoneScope {
 public:
  explicit TimeZoneScope(const char* tz) : saved_(SavedEnv("TZ")) {
    setenv("TZ", tz, 1);
    tzset();
  }
  ~TimeZoneScope() {
    if (saved_) {
      setenv("TZ", saved_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  std::optional<std::string> saved_;
};

// Offsets are positive east of Greenwich. The sign in a POSIX zone string runs the other way: EST5
// gives -5 * 3600 and IST-5:30 gives +19800.
struct OffsetCase {
  const char* tz;
  int64_t utcTicks;
  int64_t offsetSeconds;
};

TEST(SystemWallClock, LocalOffsetFollowsTheZoneAndItsDaylightRules) {
  // POSIX rules spelled out, so no zone database is needed.
  const char* eastern = "EST5EDT,M3.2.0,M11.1.0";
  const OffsetCase cases[] = {
      {"UTC0", CivilToTicks(2026, 7, 1), 0},
      {eastern, CivilToTicks(2026, 1, 15), -5 * 3600},
      {eastern, CivilToTicks(2026, 7, 15), -4 * 3600},
      // Daylight time starts 2026-03-08 at 02:00 EST, which is 07:00Z.
      {eastern, CivilToTicks(2026, 3, 8, 6, 59, 59), -5 * 3600},
      {eastern, CivilToTicks(2026, 3, 8, 7, 0, 0), -4 * 3600},
      {"IST-5:30", CivilToTicks(2026, 1, 1), 5 * 3600 + 1800},
  };
  // One clock serves all the zones, so it must follow the zone in force at each call and not the
  // one it was built under.
  SystemWallClock clock;
  for (const OffsetCase& c : cases) {
    TimeZoneScope zone(c.tz);
    EXPECT_EQ(clock.LocalOffsetSeconds(c.utcTicks), c.offsetSeconds)
        << c.tz << " at " << c.utcTicks;
  }
}

TEST(SystemWallClock, AnyTicksGiveAnOffset) {
  TimeZoneScope zone("UTC0");
  SystemWallClock clock;
  // Values just outside and far outside the range 0 to kMaxTicks. In a zone fixed at zero, the
  // answer must still be 0.
  for (int64_t ticks : {std::numeric_limits<int64_t>::min(), int64_t{-1}, kMaxTicks + 1,
                        std::numeric_limits<int64_t>::max()}) {
    EXPECT_EQ(clock.LocalOffsetSeconds(ticks), 0) << ticks;
  }
}

TEST(SystemWallClock, NowAgreesWithTheCLibrary) {
  SystemWallClock clock;
  const int64_t before = static_cast<int64_t>(std::time(nullptr));
  // Cut to whole seconds like std::time, so the two readings around it bound it even if a second
  // turns over in between.
  const int64_t now = (clock.NowUtcTicks() - kUnixEpochTicks) / kTicksPerSecond;
  const int64_t after = static_cast<int64_t>(std::time(nullptr));
  EXPECT_GE(now, before);
  EXPECT_LE(now, after);
}

}  // namespace
}  // namespace engine

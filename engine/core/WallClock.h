// The wall clock: the calendar time used for offline income and real-time
// timers. Moments are 100-ns ticks since 0001-01-01T00:00:00 UTC. Tests inject
// their own clock; the game uses SystemWallClock, kept here beside the interface
// it implements because it is only a few lines.
#pragma once

#include <cstdint>

namespace engine {

inline constexpr int64_t kTicksPerSecond = 10'000'000;
inline constexpr int64_t kSecondsPerDay = 86'400;
// 1970-01-01T00:00:00Z.
inline constexpr int64_t kUnixEpochTicks = 621355968000000000;
// 9999-12-31T23:59:59.9999999Z, the last representable moment.
inline constexpr int64_t kMaxTicks = 3155378975999999999;

// Days from 1970-01-01 to the given proleptic Gregorian date (negative before).
// Hinnant's days_from_civil: shift the year to start in March so the leap day
// falls at its end, then count whole 400-year eras.
constexpr int64_t DaysFromCivil(int64_t year, int month, int day) {
  year -= month <= 2 ? 1 : 0;
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int64_t yearOfEra = year - era * 400;  // [0, 399]
  const int64_t dayOfYear =
      (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;  // [0, 365]
  const int64_t dayOfEra =
      yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;  // [0, 146096]
  return era * 146097 + dayOfEra - 719468;
}

// Ticks of a UTC civil date-time; the fields must name a real moment in years 1-9999.
constexpr int64_t CivilToTicks(int year, int month, int day, int hour = 0, int minute = 0,
                               int second = 0) {
  const int64_t seconds =
      DaysFromCivil(year, month, day) * kSecondsPerDay + hour * 3600 + minute * 60 + second;
  return seconds * kTicksPerSecond + kUnixEpochTicks;
}

class WallClock {
 public:
  virtual ~WallClock();
  virtual int64_t NowUtcTicks() const = 0;
  // Seconds to add to UTC to get local time at that moment (east of Greenwich is positive).
  virtual int64_t LocalOffsetSeconds(int64_t utcTicks) const = 0;
};

class SystemWallClock final : public WallClock {
 public:
  int64_t NowUtcTicks() const override;
  int64_t LocalOffsetSeconds(int64_t utcTicks) const override;
};

}  // namespace engine

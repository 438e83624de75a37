// Stored moments: the text the game writes, every kind of text it may find,
// and elapsed seconds between moments at the ends of the calendar.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/StoredMoment.h"
#include "support/FakeWallClock.h"

namespace engine {
namespace {

// 2026-01-02T03:04:05Z. Whole years 1..2025 before it: 2025 * 365 days plus
// 506 - 20 + 5 = 491 leap days = 739616 days; Jan 2 adds 1 -> 739617 days.
// 739617 * 86400 + 3*3600 + 4*60 + 5 = 63902919845 s, times 10^7 ticks.
constexpr int64_t kSample = 639029198450000000;
// The same moment with bit 63 set: kSample - 2^63.
constexpr const char* kSampleLocalText = "-8584342838404775808";
// ... with bit 62 set instead: kSample + 2^62.
constexpr const char* kSampleUtcText = "5250715216877387904";
// kMaxTicks - 2^63.
constexpr const char* kMaxLocalText = "-6067993060854775809";

TEST(StoredMoment, SampleTickCountMatchesTheCalendar) {
  EXPECT_EQ(CivilToTicks(2026, 1, 2, 3, 4, 5), kSample);
}

struct EncodeCase {
  int64_t ticks;
  const char* text;
};

TEST(StoredMoment, EncodesAsLocalWithTheTopBitSet) {
  const EncodeCase cases[] = {
      {kSample, kSampleLocalText},
      {0, "-9223372036854775808"},
      {kMaxTicks, kMaxLocalText},
      // Out of range: clamped to the first and the last moment.
      {-5, "-9223372036854775808"},
      {kMaxTicks + 1, kMaxLocalText},
  };
  for (const EncodeCase& c : cases) EXPECT_EQ(EncodeLocalMoment(c.ticks), c.text) << c.ticks;
}

struct DecodeCase {
  const char* name;
  const char* text;
  int64_t offsetSeconds;
  int64_t expected;
};

TEST(StoredMoment, DecodesEachKindToUtc) {
  const DecodeCase cases[] = {
      // Local and UTC moments hold UTC ticks already, whatever the zone.
      {"local", kSampleLocalText, 3600, kSample},
      {"utc", kSampleUtcText, 3600, kSample},
      {"first local", "-9223372036854775808", -3600, 0},
      {"last local", kMaxLocalText, 3600, kMaxTicks},
      {"last utc", "7767064994427387903", -3600, kMaxTicks},
      // Unspecified: a local reading, so UTC+1 at 03:04:05 is 02:04:05Z.
      {"unspecified east", "639029198450000000", 3600, kSample - 3600 * kTicksPerSecond},
      {"unspecified west", "639029198450000000", -5 * 3600, kSample + 5 * 3600 * kTicksPerSecond},
      {"unspecified in utc zone", "639029198450000000", 0, kSample},
      {"leading zeros", "000639029198450000000", 0, kSample},
      {"negative zero", "-0", 0, 0},
      // Readings at the calendar's edges stay on it.
      {"unspecified before first", "0", 3600, 0},
      {"unspecified after last", "3155378975999999999", -3600, kMaxTicks},
      // A clock with an absurd offset is held to one day.
      {"huge offset", "639029198450000000", std::numeric_limits<int64_t>::max(),
       kSample - 86400 * kTicksPerSecond},
      {"huge negative offset", "0", std::numeric_limits<int64_t>::min(), 86400 * kTicksPerSecond},
  };
  FakeWallClock clock;
  for (const DecodeCase& c : cases) {
    clock.SetLocalOffset(c.offsetSeconds);
    EXPECT_EQ(DecodeMoment(c.text, clock), c.expected) << c.name;
  }
}

TEST(StoredMoment, UnspecifiedReadingNextToADaylightChangeUsesTheOffsetInForceThen) {
  // Clocks go from UTC+1 to UTC+2 at 01:00Z; local 01:30 is still UTC+1.
  constexpr int64_t change = CivilToTicks(2026, 3, 29, 1, 0, 0);
  FakeWallClock clock;
  clock.SetLocalOffsetRule([](int64_t utc) { return utc < change ? 3600 : 7200; });
  const int64_t reading = CivilToTicks(2026, 3, 29, 1, 30, 0);
  EXPECT_EQ(DecodeMoment(std::to_string(reading), clock), CivilToTicks(2026, 3, 29, 0, 30, 0));
  const int64_t later = CivilToTicks(2026, 3, 29, 4, 0, 0);
  EXPECT_EQ(DecodeMoment(std::to_string(later), clock), CivilToTicks(2026, 3, 29, 2, 0, 0));
}

TEST(StoredMoment, EncodedMomentsDecodeToThemselves) {
  FakeWallClock clock;
  clock.SetLocalOffset(-7 * 3600);
  for (int64_t ticks :
       {int64_t{0}, int64_t{1}, kSample, kUnixEpochTicks, kMaxTicks - 1, kMaxTicks}) {
    EXPECT_EQ(DecodeMoment(EncodeLocalMoment(ticks), clock), ticks);
  }
}

TEST(StoredMoment, RejectsTextThatIsNotAMoment) {
  const char* cases[] = {
      "",
      "abc",
      "12x",
      "99999999999999999999",
      "--5",
      " 5",
      "5 ",
      "+5",
      "-",
      "0x10",
      "1e5",
      "-9223372036854775809",  // below int64
      "9223372036854775808",   // above int64
      "-1",                    // both kind bits
      "-4611686018427387904",  // both kind bits, zero ticks
      "3155378976000000000",   // unspecified, one tick past the last moment
      "-6067993060854775808",  // local, one tick past the last moment
      "9223372036854775807",   // utc, ticks past the last moment
      "\xD9\xA1\xD9\xA2",      // digits of another script
  };
  FakeWallClock clock;
  for (const char* text : cases) {
    ScopedLogCapture log;
    EXPECT_EQ(DecodeMoment(text, clock), std::nullopt) << '"' << text << '"';
    EXPECT_TRUE(log.Contains("stored moment \"" + std::string(text) + "\"")) << log.text();
  }
}

TEST(StoredMoment, RejectionOfLongTextLogsAShortLine) {
  ScopedLogCapture log;
  FakeWallClock clock;
  EXPECT_EQ(DecodeMoment(std::string(5000, '7'), clock), std::nullopt);
  EXPECT_LT(log.text().size(), 200u);
}

struct BetweenCase {
  int64_t earlier;
  int64_t later;
  double seconds;
};

TEST(StoredMoment, SecondsBetweenAnyTwoMoments) {
  constexpr int64_t kMin64 = std::numeric_limits<int64_t>::min();
  constexpr int64_t kMax64 = std::numeric_limits<int64_t>::max();
  const BetweenCase cases[] = {
      {kSample, kSample, 0.0},
      {kSample, kSample + 1, 1e-7},
      {kSample, kSample + 3600 * kTicksPerSecond, 3600.0},
      {kSample + 15'000'000, kSample, -1.5},
      // The whole calendar: 3652059 days of 86400 s, less one tick.
      {0, kMaxTicks, 315537897599.9999999},
      {kMaxTicks, 0, -315537897599.9999999},
      // Not moments at all, yet still no overflow: (2^64 - 1) ticks.
      {kMin64, kMax64, 1844674407370.9551615},
      {kMax64, kMin64, -1844674407370.9551615},
  };
  for (const BetweenCase& c : cases) {
    EXPECT_DOUBLE_EQ(SecondsBetween(c.earlier, c.later), c.seconds)
        << c.earlier << " -> " << c.later;
  }
}

}  // namespace
}  // namespace engine

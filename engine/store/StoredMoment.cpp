// Encoding and decoding of stored moments.
#include "engine/store/StoredMoment.h"

#include <algorithm>
#include <charconv>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Stored text comes from outside; keep a log line short whatever it holds.
std::string Quoted(std::string_view text) {
  constexpr size_t kMaxShown = 40;
  std::string shown(text.substr(0, kMaxShown));
  if (text.size() > kMaxShown) shown += "...";
  return "\"" + shown + "\"";
}

std::optional<int64_t> ParseInt64(std::string_view text) {
  int64_t value = 0;
  const char* end = text.data() + text.size();
  // from_chars takes exactly an optional '-' then digits: no spaces, no '+'.
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// Real offsets stay within a day; a clock claiming more is wrong, and clamping
// it keeps the tick arithmetic below far from overflow.
int64_t OffsetTicks(const WallClock& clock, int64_t utcTicks) {
  return std::clamp<int64_t>(clock.LocalOffsetSeconds(utcTicks), -kSecondsPerDay, kSecondsPerDay) *
         kTicksPerSecond;
}

int64_t LocalWallTicksToUtc(int64_t localTicks, const WallClock& clock) {
  // Guess the offset at the local reading, then look it up again at the UTC
  // moment that guess gives, so a reading next to a daylight-saving change lands right.
  const int64_t guess = localTicks - OffsetTicks(clock, localTicks);
  const int64_t utc = localTicks - OffsetTicks(clock, guess);
  return std::clamp<int64_t>(utc, 0, kMaxTicks);
}

}  // namespace

std::string EncodeLocalMoment(int64_t utcTicks) {
  const uint64_t ticks = static_cast<uint64_t>(std::clamp<int64_t>(utcTicks, 0, kMaxTicks));
  const int64_t stored = static_cast<int64_t>(ticks | kLocalMomentBit);
  char buffer[24];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, stored);
  return std::string(buffer, result.ptr);
}

std::optional<int64_t> DecodeMoment(std::string_view text, const WallClock& clock) {
  std::optional<int64_t> parsed = ParseInt64(text);
  if (!parsed) {
    Log::Warn("stored moment ", Quoted(text), " is not a 64-bit decimal number; ignoring it");
    return std::nullopt;
  }
  const uint64_t bits = static_cast<uint64_t>(*parsed);
  const bool local = (bits & kLocalMomentBit) != 0;
  const bool utc = (bits & kUtcMomentBit) != 0;
  const int64_t ticks = static_cast<int64_t>(bits & kMomentTicksMask);
  if (local && utc) {
    Log::Warn("stored moment ", Quoted(text), " is marked both local and UTC; ignoring it");
    return std::nullopt;
  }
  if (ticks > kMaxTicks) {
    Log::Warn("stored moment ", Quoted(text), " lies after the year 9999; ignoring it");
    return std::nullopt;
  }
  if (local || utc) return ticks;
  return LocalWallTicksToUtc(ticks, clock);
}

double SecondsBetween(int64_t earlierUtcTicks, int64_t laterUtcTicks) {
  // Whole seconds and remainders each differ by far less than the int64 range,
  // so neither subtraction can overflow whatever the inputs.
  const int64_t wholeSeconds = laterUtcTicks / kTicksPerSecond - earlierUtcTicks / kTicksPerSecond;
  const int64_t remainder = laterUtcTicks % kTicksPerSecond - earlierUtcTicks % kTicksPerSecond;
  return static_cast<double>(wholeSeconds) +
         static_cast<double>(remainder) / static_cast<double>(kTicksPerSecond);
}

}  // namespace engine

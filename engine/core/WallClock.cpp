// The system's wall clock and time zone.
#include "engine/core/WallClock.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace engine {

WallClock::~WallClock() = default;

int64_t SystemWallClock::NowUtcTicks() const {
  using Ticks = std::chrono::duration<int64_t, std::ratio<1, kTicksPerSecond>>;
  // system_clock counts from the Unix epoch (guaranteed since C++20).
  auto sinceEpoch =
      std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch());
  return std::clamp<int64_t>(sinceEpoch.count() + kUnixEpochTicks, 0, kMaxTicks);
}

int64_t SystemWallClock::LocalOffsetSeconds(int64_t utcTicks) const {
  // Clamp first so that any input converts to seconds without overflow.
  const int64_t ticks = std::clamp<int64_t>(utcTicks, 0, kMaxTicks);
  const std::time_t seconds = static_cast<std::time_t>((ticks - kUnixEpochTicks) / kTicksPerSecond);
  std::tm local{};
  if (localtime_r(&seconds, &local) == nullptr) return 0;
  return local.tm_gmtoff;
}

}  // namespace engine

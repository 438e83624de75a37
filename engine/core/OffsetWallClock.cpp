// The moved wall clock.
#include "engine/core/OffsetWallClock.h"

#include <algorithm>

namespace engine {

int64_t OffsetWallClock::NowUtcTicks() const {
  // Offsets are bounded by the options to a century, far inside the tick range.
  return std::clamp<int64_t>(system_.NowUtcTicks() + offsetSeconds_ * kTicksPerSecond, 0,
                             kMaxTicks);
}

int64_t OffsetWallClock::LocalOffsetSeconds(int64_t utcTicks) const {
  return system_.LocalOffsetSeconds(utcTicks);
}

}  // namespace engine

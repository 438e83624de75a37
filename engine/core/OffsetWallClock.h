// The system's wall clock moved by a fixed number of seconds: a testing aid
// that lets time away, or a clock set back, be tried from the command line.
#pragma once

#include <cstdint>

#include "engine/core/WallClock.h"

namespace engine {

class OffsetWallClock final : public WallClock {
 public:
  explicit OffsetWallClock(int64_t offsetSeconds) : offsetSeconds_(offsetSeconds) {}
  int64_t NowUtcTicks() const override;
  int64_t LocalOffsetSeconds(int64_t utcTicks) const override;

 private:
  SystemWallClock system_;
  int64_t offsetSeconds_;
};

}  // namespace engine

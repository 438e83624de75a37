// A wall clock that tests set by hand: a fixed "now" and a fixed local offset,
// or an offset rule for tests about daylight-saving changes.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "engine/core/WallClock.h"

namespace engine {

class FakeWallClock final : public WallClock {
 public:
  explicit FakeWallClock(int64_t nowUtcTicks = CivilToTicks(2026, 1, 1)) : now_(nowUtcTicks) {}

  int64_t NowUtcTicks() const override { return now_; }
  int64_t LocalOffsetSeconds(int64_t utcTicks) const override {
    return offsetRule_ ? offsetRule_(utcTicks) : offsetSeconds_;
  }

  void SetNow(int64_t utcTicks) { now_ = utcTicks; }
  void AdvanceSeconds(int64_t seconds) { now_ += seconds * kTicksPerSecond; }
  void SetLocalOffset(int64_t seconds) {
    offsetSeconds_ = seconds;
    offsetRule_ = nullptr;
  }
  void SetLocalOffsetRule(std::function<int64_t(int64_t utcTicks)> rule) {
    offsetRule_ = std::move(rule);
  }

 private:
  int64_t now_;
  int64_t offsetSeconds_ = 0;
  std::function<int64_t(int64_t)> offsetRule_;
};

}  // namespace engine

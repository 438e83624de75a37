#include "engine/render/AdaptiveRenderScale.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr int kFewestCalmWindows = 4;
constexpr int kMostCalmWindows = 64;
// A window is over budget past this many times the target, on time under the other.
constexpr double kOverBudget = 1.25;
constexpr double kOnTime = 1.1;
}  // namespace

AdaptiveRenderScale::AdaptiveRenderScale(float most, float least, double target)
    : most_(std::clamp(most, 0.05f, 1.0f)),
      least_(std::clamp(least, 0.05f, most_)),
      scale_(most_),
      target_(target > 0.0 ? target : 1.0 / 60.0),
      floor_(least_) {}

void AdaptiveRenderScale::SetMost(float most) {
  most_ = std::clamp(most, 0.05f, 1.0f);
  least_ = std::min(least_, most_);
  scale_ = std::clamp(scale_, least_, most_);
}

bool AdaptiveRenderScale::AddFrame(double seconds) {
  if (!(seconds > 0.0) || seconds > kHitchSeconds) return false;
  window_.push_back(seconds);
  windowTime_ += seconds;
  if (windowTime_ < kWindowSeconds || window_.size() < kWindowFrames) return false;
  return EndWindow();
}

bool AdaptiveRenderScale::EndWindow() {
  std::nth_element(window_.begin(), window_.begin() + static_cast<long>(window_.size() / 2),
                   window_.end());
  double median = window_[window_.size() / 2];
  window_.clear();
  windowTime_ = 0.0;
  ++sinceRaise_;
  if (hold_ > 0 && --hold_ == 0) floor_ = least_;
  float before = scale_;
  if (median > target_ * kOverBudget) {
    calmWindows_ = 0;
    // A raise that did not hold: wait longer before the next one.
    if (sinceRaise_ <= 2) calmNeeded_ = std::min(calmNeeded_ * 2, kMostCalmWindows);
    OverBudget(median);
  } else if (median < target_ * kOnTime) {
    dropping_ = false;
    if (++calmWindows_ >= calmNeeded_ && scale_ < most_) {
      scale_ = std::min(most_, scale_ + kStep);
      calmWindows_ = 0;
      sinceRaise_ = 0;
    }
  } else {
    dropping_ = false;
    calmWindows_ = 0;
  }
  // Back at the most, the next drop may come back up quickly again.
  if (scale_ >= most_) calmNeeded_ = kFewestCalmWindows;
  return scale_ != before;
}

void AdaptiveRenderScale::OverBudget(double median) {
  // Any real gain restarts the count; noise on a loaded machine is a few per cent.
  if (!dropping_ || median < gainMedian_ * 0.97) {
    dropping_ = true;
    gainScale_ = scale_;
    gainMedian_ = median;
  } else if (gainScale_ / scale_ >= kNoGainDrop) {
    // Fewer pixels bought no time: they are not the cost.
    scale_ = gainScale_;
    floor_ = gainScale_;
    hold_ = holdLength_;
    holdLength_ = std::min(holdLength_ * 2, kHoldWindows * 8);
    dropping_ = false;
    return;
  }
  float drop = static_cast<float>(std::sqrt(target_ / median));
  // Gently: a display's refresh rounds frame times up, so a window over
  // budget may be only a little over.
  scale_ = std::max({least_, floor_, scale_ * std::clamp(drop, 0.85f, 0.95f)});
}

}  // namespace engine

// Holds the frame rate by drawing the 3D view at fewer pixels when frames
// run long, and at more again once they have been on time for a while. It
// watches windows of frame intervals (half a second, and eight frames at
// least): a window whose median is
// over budget drops the scale at once, by what the overrun asks (the cost
// goes with the pixel count, the square of the scale) but at most 15 %;
// windows on time raise it a step at a time. A raise that is soon followed
// by a drop makes the next raise wait twice as long, so the scale settles
// instead of swinging. When frames stay as long after the scale has come
// down by kNoGainDrop (half the pixels), the pixels were not what cost the
// time (the game or the driver is): the scale goes back up and stays there
// for a while, twice as long each time that happens again.
// Pauses and hitches (frames over kHitchSeconds) are not counted.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class AdaptiveRenderScale {
 public:
  static constexpr double kWindowSeconds = 0.5;
  static constexpr size_t kWindowFrames = 8;  // slow frames make longer windows
  static constexpr double kHitchSeconds = 0.5;
  static constexpr float kStep = 0.1f;
  static constexpr float kNoGainDrop =
      1.4f;  // the scale before over the scale after: half the pixels
  static constexpr int kHoldWindows = 60;

  // Frames on time take `target` seconds (a display's refresh).
  explicit AdaptiveRenderScale(float most = 1.0f, float least = 0.5f, double target = 1.0 / 60.0);

  // The most it may reach (the player's setting); the scale is held under it.
  void SetMost(float most);
  // One frame's interval; true when the scale changed.
  bool AddFrame(double seconds);
  float scale() const { return scale_; }
  float most() const { return most_; }
  float least() const { return least_; }

 private:
  bool EndWindow();
  void OverBudget(double median);

  float most_, least_, scale_;
  double target_;
  std::vector<double> window_;
  double windowTime_ = 0.0;
  int calmWindows_ = 0;     // on time in a row
  int calmNeeded_ = 4;      // before the next raise
  int sinceRaise_ = 1000;   // windows since the last raise
  bool dropping_ = false;   // over budget since the last window on time
  float gainScale_ = 1.0f;  // the scale and median when the last drop paid off
  double gainMedian_ = 0.0;
  float floor_ = 0.0f;  // no drops below this while held
  int hold_ = 0;
  int holdLength_ = kHoldWindows;
};

}  // namespace engine

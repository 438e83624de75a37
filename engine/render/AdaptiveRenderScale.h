// Holds the frame rate by drawing the 3D view at fewer pixels when frames
// run long, and at more again once they have been on time for a while. It
// watches half-second windows of frame intervals: a window whose median is
// over budget drops the scale at once, by what the overrun asks (the cost
// goes with the pixel count, the square of the scale) but at most 15 %;
// windows on time raise it a step at a time. A raise that is soon followed
// by a drop makes the next raise wait twice as long, so the scale settles
// instead of swinging. Pauses and hitches (frames over kHitchSeconds) are not counted.
#pragma once

#include <vector>

namespace engine {

class AdaptiveRenderScale {
 public:
  static constexpr double kWindowSeconds = 0.5;
  static constexpr double kHitchSeconds = 0.25;
  static constexpr float kStep = 0.1f;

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

  float most_, least_, scale_;
  double target_;
  std::vector<double> window_;
  double windowTime_ = 0.0;
  int calmWindows_ = 0;      // on time in a row
  int calmNeeded_ = 4;       // before the next raise
  int sinceRaise_ = 1000;    // windows since the last raise
};

}  // namespace engine

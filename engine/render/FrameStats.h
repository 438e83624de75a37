// The --stats read-out: frame times gathered over half-second windows and
// the backend's counts of the last frame, turned into the two lines shown
// over the game (and written to the log every few seconds).
#pragma once

#include <string>

#include "engine/render/RenderStats.h"

namespace engine {

class FrameStats {
 public:
  static constexpr double kWindowSeconds = 0.5;

  // One frame's interval and what the backend drew in it.
  void AddFrame(double seconds, const RenderStats& drawn, float renderScale, bool shadows);
  // Mean frame time of the last full window, in milliseconds (0 before one).
  double frameMilliseconds() const { return shownMs_; }
  const std::string& text() const { return text_; }
  // Windows completed so far.
  int windows() const { return windows_; }

 private:
  double sum_ = 0.0;
  int frames_ = 0;
  double shownMs_ = 0.0;
  int windows_ = 0;
  std::string text_;
};

}  // namespace engine

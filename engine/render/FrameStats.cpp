/*
 * Averages frame times over a window and formats them with the latest frame's draw counts. The
 * time changes only when a window closes, so it stays readable, while the counts follow every
 * call. For example, 32 frames of 1/64 s fill 0.5 s and show 15.6 ms and 64 fps.
 */
#include "engine/render/FrameStats.h"

#include <cmath>
#include <cstdio>

namespace engine {

void FrameStats::AddFrame(double seconds, const RenderStats& drawn, float renderScale,
                          bool shadows) {
  if (seconds > 0.0) {
    sum_ += seconds;
    ++frames_;
  }
  if (sum_ >= kWindowSeconds && frames_ > 0) {
    shownMs_ = sum_ / frames_ * 1000.0;
    sum_ = 0.0;
    frames_ = 0;
    ++windows_;
  }
  char line[256];
  double fps = shownMs_ > 0.0 ? 1000.0 / shownMs_ : 0.0;
  std::snprintf(line, sizeof line,
                "%.1f ms  %.0f fps  view %dx%d (%d%%)\ndraws %d + %d shadow  pieces %d  shadows %s",
                shownMs_, fps, drawn.viewWidth, drawn.viewHeight,
                static_cast<int>(std::lround(renderScale * 100.0f)),
                drawn.sceneDrawCalls + drawn.uiDrawCalls, drawn.shadowDrawCalls, drawn.piecesDrawn,
                shadows ? "on" : "off");
  text_ = line;
}

}  // namespace engine

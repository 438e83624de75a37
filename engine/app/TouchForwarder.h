// Turns a page's touch events into PointerSink calls: positions in CSS pixels
// from the canvas's top-left become framebuffer pixels from the bottom-left,
// and each finger keeps one small pointer id (1, 2, ...; 0 is the mouse) from
// its start to its end, however large the browser's own identifiers are.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/input/PointerSink.h"

namespace engine {

class TouchForwarder {
 public:
  void SetSink(PointerSink* sink) { sink_ = sink; }
  // The canvas's CSS size and its drawing buffer size in pixels.
  void SetSizes(Vec2 cssSize, Vec2 framebufferSize);

  // A finger that is already down starts again (its end was missed).
  void Start(long identifier, double x, double y);
  // Fingers this forwarder never saw start are ignored.
  void Move(long identifier, double x, double y);
  void End(long identifier, double x, double y);
  void Cancel(long identifier);
  // Every finger ends without a tap (the page was hidden).
  void CancelAll();

  int activeCount() const { return static_cast<int>(fingers_.size()); }

 private:
  struct Finger {
    long identifier;
    int pointer;
  };

  const Finger* Find(long identifier) const;
  int FreePointer() const;
  void Forget(long identifier);

  PointerSink* sink_ = nullptr;
  Vec2 css_{1.0f};
  Vec2 framebuffer_{1.0f};
  std::vector<Finger> fingers_;
};

}  // namespace engine

// Where the window sends the primary pointer (the mouse while its button is
// held), in framebuffer pixels with the origin at the bottom-left. The input
// module implements it.
#pragma once

namespace engine {

class PointerSink {
 public:
  static constexpr int kMousePointer = 0;

  virtual ~PointerSink() = default;
  virtual void PointerDown(int id, float x, float y) = 0;
  virtual void PointerMove(int id, float x, float y) = 0;
  virtual void PointerUp(int id, float x, float y) = 0;
  // The press ends without a release (the window lost focus).
  virtual void PointerCancel(int id) = 0;
};

}  // namespace engine

// Feeds the platform's pointer (mouse or touch, from the window or the
// browser page) into a World's Input system.
#pragma once

#include "engine/input/PointerSink.h"

namespace engine {

class World;

class InputPointerSink : public PointerSink {
 public:
  explicit InputPointerSink(World& world) : world_(world) {}

  void PointerDown(int id, float x, float y) override;
  void PointerMove(int id, float x, float y) override;
  void PointerUp(int id, float x, float y) override;
  void PointerCancel(int id) override;

 private:
  World& world_;
};

}  // namespace engine

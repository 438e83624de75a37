// The size of the window or canvas element in pixels, per World. The app
// calls SetSize when the window opens or resizes; cameras follow it and
// canvases scale their layout to it.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Event.h"
#include "engine/scene/WorldSystem.h"

namespace engine {

class World;

class Screen : public WorldSystem {
 public:
  static constexpr float kDefaultWidth = 540.0f;
  static constexpr float kDefaultHeight = 960.0f;

  explicit Screen(World& world) : world_(world) {}

  float width() const { return size_.x; }
  float height() const { return size_.y; }
  Vec2 size() const { return size_; }

  // Also sets the size of everything ScreenSized (every camera). Sizes under one pixel (a minimised
  // window) are ignored so layouts never divide by zero.
  void SetSize(float width, float height);

  Event<Vec2> onResized;

 private:
  World& world_;
  Vec2 size_{kDefaultWidth, kDefaultHeight};
};

}  // namespace engine

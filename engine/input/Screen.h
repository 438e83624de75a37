// The size of the window or canvas element in pixels, per World. The app
// calls SetSize when the window opens or resizes; cameras follow it and
// canvases scale their layout to it.
//
// The safe area is the part of the screen clear of notches, rounded corners
// and system bars: insets in pixels from each edge. The browser page gives
// its env(safe-area-inset-*); the desktop window has none unless an option
// or a test sets them.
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

  // Left, bottom, right, top, in pixels.
  Vec4 safeInsets() const { return insets_; }
  // Negative or non-finite insets count as 0.
  void SetSafeInsets(Vec4 insets);
  // The safe area's lower-left corner and size in pixels, never empty.
  Vec4 safeRect() const;

  Event<Vec2> onResized;
  Event<Vec4> onSafeInsetsChanged;

 private:
  World& world_;
  Vec2 size_{kDefaultWidth, kDefaultHeight};
  Vec4 insets_{0.0f};
};

}  // namespace engine

// A scene for checking touch input and the saved store end to end (the
// browser test drives it): a marker follows the primary finger, a dot shows
// every finger that is down, and where the marker was let go is saved and
// drawn there again on the next start. An invisible on-screen stick covers
// the screen, so the keyboard and a gamepad show up as its finger (pressed
// low in the middle, pushed one stick radius). Started with `--scene touch-test`.
#pragma once

#include "engine/core/Math.h"

namespace engine {

class World;

struct TouchTestLayout {
  static constexpr const char* kName = "touch-test";
  static constexpr int kBuildIndex = 901;
  // Store keys: the marker's place as fractions of the screen from the
  // bottom-left, and how many drags have ended.
  static constexpr const char* kKeyX = "touch-test/x";
  static constexpr const char* kKeyY = "touch-test/y";
  static constexpr const char* kKeyDrags = "touch-test/drags";

  Vec4 background{0.10f, 0.20f, 0.30f, 1.0f};
  Vec4 markerColor{0.95f, 0.55f, 0.10f, 1.0f};
  Vec4 fingerColor{1.0f, 1.0f, 1.0f, 1.0f};
  Vec2 markerStart{0.5f, 0.5f};
  float markerSize = 0.16f;  // edge, as a fraction of the screen's width
  float fingerSize = 0.05f;
  float stickRadius = 100.0f;  // units of the canvas, 1080 across the screen
};

// Registers the scene under TouchTestLayout::kBuildIndex.
void RegisterTouchTestScene(World& world);

}  // namespace engine

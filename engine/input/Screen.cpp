/*
 * Holds the screen size and safe insets, and tells listeners only when a value differs from the
 * stored one. A new size reaches the ScreenSized objects before onResized is raised, so handlers
 * find them already updated.
 */
#include "engine/input/Screen.h"

#include <algorithm>
#include <cmath>

#include "engine/input/ScreenSized.h"
#include "engine/scene/World.h"

namespace engine {

void Screen::SetSize(float width, float height) {
  // Written as a negated test so that NaN is turned away too.
  if (!(width >= 1.0f && height >= 1.0f)) return;
  Vec2 size(width, height);
  if (size == size_) return;
  size_ = size;
  for (ScreenSized* sized : world_.FindObjectsOfType<ScreenSized>(true))
    sized->SetScreenSize(width, height);
  onResized.Raise(size_);
}

void Screen::SetSafeInsets(Vec4 insets) {
  for (int i = 0; i < 4; ++i)
    if (!(insets[i] > 0.0f) || !std::isfinite(insets[i])) insets[i] = 0.0f;
  if (insets == insets_) return;
  insets_ = insets;
  onSafeInsetsChanged.Raise(insets_);
}

Vec4 Screen::safeRect() const {
  // Insets that meet (a tiny window) leave at least a pixel in the middle.
  float left = std::min(insets_.x, size_.x - 1.0f), bottom = std::min(insets_.y, size_.y - 1.0f);
  // With a width of 100 and side insets of 150 and 20, left becomes 99 and the width 1.
  float width = std::max(size_.x - left - insets_.z, 1.0f),
        height = std::max(size_.y - bottom - insets_.w, 1.0f);
  return {left, bottom, width, height};
}

}  // namespace engine

/*
 * Limits the image's shape and fill settings as they are stored, and computes the visible strip of
 * a linear fill.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine {

void Image::SetFillOrigin(int origin) {
  // The limit follows the current fill method, so set the method first: origin 3 under Horizontal
  // is stored as 1.
  int count = fillMethod_ == FillMethod::Radial360 ? 4 : 2;
  fillOrigin_ = std::clamp(origin, 0, count - 1);
}

void Image::SetRoundedBox(float radius) {
  roundedBox_ = true;
  cornerRadius_ = std::max(radius, 0.0f);
}

void Image::SetOutline(float width, Vec4 color) {
  outlineWidth_ = std::max(width, 0.0f);
  outlineColor_ = color;
}

void Image::SetGradient(Vec4 top) {
  gradient_ = true;
  gradientTop_ = top;
}

Rect Image::FilledRect() const {
  RectTransform* rt = rectTransform();
  Rect r = rt ? rt->rect() : Rect{};
  if (type_ != ImageType::Filled || fillMethod_ == FillMethod::Radial360) return r;
  bool horizontal = fillMethod_ == FillMethod::Horizontal;
  // References into r let one piece of arithmetic serve both axes.
  float& extent = horizontal ? r.width : r.height;
  float& start = horizontal ? r.x : r.y;
  float full = extent;
  extent = full * fillAmount_;
  // Width 200 at fill 0.25 leaves 50, and x moves by 150 to keep the right edge in place.
  if (fillOrigin_ == 1) start += full - extent;  // grows from the right or top edge
  return r;
}

}  // namespace engine

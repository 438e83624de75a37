#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine {

void Image::SetFillOrigin(int origin) {
  int count = fillMethod_ == FillMethod::Radial360 ? 4 : 2;
  fillOrigin_ = std::clamp(origin, 0, count - 1);
}

Rect Image::FilledRect() const {
  RectTransform* rt = rectTransform();
  Rect r = rt ? rt->rect() : Rect{};
  if (type_ != ImageType::Filled || fillMethod_ == FillMethod::Radial360) return r;
  bool horizontal = fillMethod_ == FillMethod::Horizontal;
  float& extent = horizontal ? r.width : r.height;
  float& start = horizontal ? r.x : r.y;
  float full = extent;
  extent = full * fillAmount_;
  if (fillOrigin_ == 1) start += full - extent;  // grows from the right or top edge
  return r;
}

}  // namespace engine

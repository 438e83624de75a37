// Fits the follow camera's view to the screen's shape. The offsets are
// tuned for a 9:16 portrait screen; a taller, narrower one (most phones)
// would see less of the field to either side of the harvester, so the
// camera backs away along the same line until the field's width on screen
// matches. The harvester keeps its place on screen and the view its angle.
#pragma once

#include <algorithm>

namespace game::camera_framing {

constexpr float kReferenceAspect = 9.0f / 16.0f;
// Past this the field would shrink to nothing on a very thin window.
constexpr float kMostDistance = 1.6f;

// How far to scale the offsets for a screen of `aspect` (width / height).
inline float OffsetScale(float aspect) {
  if (!(aspect > 0.0f)) return 1.0f;
  return std::clamp(kReferenceAspect / aspect, 1.0f, kMostDistance);
}

}  // namespace game::camera_framing

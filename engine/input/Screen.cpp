#include "engine/input/Screen.h"

#include "engine/input/ScreenSized.h"
#include "engine/scene/World.h"

namespace engine {

void Screen::SetSize(float width, float height) {
  if (!(width >= 1.0f && height >= 1.0f)) return;
  Vec2 size(width, height);
  if (size == size_) return;
  size_ = size;
  for (ScreenSized* sized : world_.FindObjectsOfType<ScreenSized>(true))
    sized->SetScreenSize(width, height);
  onResized.Raise(size_);
}

}  // namespace engine

#include "engine/render/StatsOverlay.h"

#include <algorithm>

#include "engine/render/RenderFrame.h"

namespace engine {

void StatsOverlay::CollectDraws(RenderFrame& frame) {
  if (text_.empty()) return;
  // Sized by the screen's height, so it reads alike on a phone and a desktop.
  float size = std::max(14.0f, frame.screen.y * 0.02f);
  float lines = static_cast<float>(std::count(text_.begin(), text_.end(), '\n') + 1);
  UiRect strip{0.0f, frame.screen.y - size * (lines * 1.25f + 0.5f), frame.screen.x,
               size * (lines * 1.25f + 0.5f)};
  UiQuad back;
  back.rect = strip;
  back.color = Vec4(0.0f, 0.0f, 0.0f, 0.6f);
  frame.ui.Add(back);
  UiText text;
  text.text = text_;
  text.rect = {size * 0.5f, strip.y, strip.width - size, strip.height};
  text.size = size;
  text.hAlign = UiHAlign::Left;
  text.color = Vec4(1.0f, 1.0f, 0.85f, 1.0f);
  frame.ui.Add(text);
}

}  // namespace engine

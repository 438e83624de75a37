// Draws a few lines of text over the game in the top-left corner, on a dark
// strip: the --stats read-out. The app sets the text each frame.
#pragma once

#include <string>

#include "engine/render/RenderSource.h"

namespace engine {

class StatsOverlay : public RenderSource {
 public:
  void SetText(std::string text) { text_ = std::move(text); }
  const std::string& text() const { return text_; }
  void CollectDraws(RenderFrame& frame) override;

 private:
  std::string text_;
};

}  // namespace engine

// A line or block of text in a UI rectangle. The font is a name the renderer
// resolves; layout and glyphs are the renderer's job.
#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAlignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

class Text : public Graphic {
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  const std::string& font() const { return font_; }
  void SetFont(std::string font) { font_ = std::move(font); }
  // In canvas units.
  int fontSize() const { return fontSize_; }
  void SetFontSize(int size) { fontSize_ = size > 0 ? size : 1; }
  TextAlignment alignment() const { return alignment_; }
  void SetAlignment(TextAlignment alignment) { alignment_ = alignment; }
  bool wrap() const { return wrap_; }
  void SetWrap(bool on) { wrap_ = on; }

 private:
  std::string text_;
  std::string font_ = "default";
  int fontSize_ = 40;
  TextAlignment alignment_ = TextAlignment::MiddleCenter;
  bool wrap_ = true;
};

}  // namespace engine

// A line or block of text in a UI rectangle. The font is a name the renderer
// resolves; layout and glyphs are the renderer's job. A drop shadow keeps
// text readable over the 3D view; fonts baked as distance fields (the icon
// font) can also take an outline. Both are in canvas units.
#pragma once

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/ShadowStyle.h"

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
  float outlineWidth() const { return outlineWidth_; }
  Vec4 outlineColor() const { return outlineColor_; }
  void SetOutline(float width, Vec4 color) {
    outlineWidth_ = width > 0.0f ? width : 0.0f, outlineColor_ = color;
  }
  const ShadowStyle& shadow() const { return shadow_; }
  void SetShadow(const ShadowStyle& shadow) { shadow_ = shadow; }

 private:
  std::string text_;
  std::string font_ = "default";
  int fontSize_ = 40;
  TextAlignment alignment_ = TextAlignment::MiddleCenter;
  bool wrap_ = true;
  float outlineWidth_ = 0.0f;
  Vec4 outlineColor_{0.0f, 0.0f, 0.0f, 1.0f};
  ShadowStyle shadow_;
};

}  // namespace engine

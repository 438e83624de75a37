// The screen-space UI of one frame as the renderer draws it, in order:
// sprite quads (optionally sliced and filled) and text blocks. The UI module
// fills it from its widgets; coordinates are framebuffer pixels with the
// origin at the bottom-left, like pointer positions.
#pragma once

#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct UiRect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  bool Contains(Vec2 p) const {
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
};

// Shows only `amount` of the quad: a strip from one edge, or a sweep around
// the centre. Origins: Horizontal 0 left / 1 right; Vertical 0 bottom / 1 top;
// Radial360 0 bottom, 1 right, 2 top, 3 left.
enum class UiFillMethod { None, Horizontal, Vertical, Radial360 };
struct UiFill {
  UiFillMethod method = UiFillMethod::None;
  float amount = 1.0f;
  int origin = 0;
  bool clockwise = true;
};

constexpr float kNoClip = std::numeric_limits<float>::max();
// Everything: the default clip rectangle.
constexpr UiRect kUnclipped{-kNoClip / 2, -kNoClip / 2, kNoClip, kNoClip};

struct UiQuad {
  UiRect rect;
  Vec4 color{1.0f};
  std::string sprite = "white";  // a name from the sprite atlas
  // Keep the sprite's corners at their pixel size and stretch the middle.
  bool sliced = false;
  float sliceScale = 1.0f;  // pixels per sprite pixel at the corners
  // Shrink the rect (about its centre) to the sprite's proportions.
  bool preserveAspect = false;
  UiFill fill;
  float alpha = 1.0f;  // the canvas groups' alpha, times the colour's
  UiRect clip = kUnclipped;
};

enum class UiHAlign { Left, Center, Right };
enum class UiVAlign { Top, Middle, Bottom };

struct UiText {
  std::string text;  // UTF-8; '\n' breaks lines
  UiRect rect;
  float size = 32.0f;  // pixels from the highest ascender to the lowest descender
  Vec4 color{1.0f};
  UiHAlign hAlign = UiHAlign::Center;
  UiVAlign vAlign = UiVAlign::Middle;
  bool wrap = false;  // break between words to fit the rect's width
  std::string font = "default";
  float alpha = 1.0f;
  UiRect clip = kUnclipped;
};

struct UiDrawList {
  std::vector<std::variant<UiQuad, UiText>> items;

  void Add(UiQuad quad) { items.emplace_back(std::move(quad)); }
  void Add(UiText text) { items.emplace_back(std::move(text)); }
  void Clear() { items.clear(); }
  bool empty() const { return items.empty(); }
};

}  // namespace engine

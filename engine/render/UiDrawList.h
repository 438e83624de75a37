// The screen-space UI of one frame as the renderer draws it, in order:
// sprite quads (optionally sliced and filled), rounded boxes drawn from their
// distance field (crisp at any size, with an outline and a soft drop shadow)
// and text blocks. The UI module fills it from its widgets; coordinates are
// framebuffer pixels with the origin at the bottom-left, like pointer
// positions.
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

// A soft shadow under a quad or text: the item's shape moved by `offset`
// and blurred over `blur` pixels. A transparent colour draws none.
struct UiShadow {
  Vec4 color{0.0f};
  Vec2 offset{0.0f};  // pixels, y up
  float blur = 0.0f;

  bool shown() const { return color.w > 0.0f; }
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
  // Drawn as a box with corners of `radius` pixels (clamped to half the short
  // side) instead of the sprite, edged inside by `outline` pixels of
  // `outlineColor`.
  bool rounded = false;
  float radius = 0.0f;
  float outline = 0.0f;
  Vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
  // A vertical gradient: `color` at the bottom edge, this at the top.
  bool gradient = false;
  Vec4 topColor{1.0f};
  UiShadow shadow;
  float saturation = 1.0f;  // 0 draws in greys (a disabled button)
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
  // Fonts baked as distance fields (icon fonts) draw an outline this many
  // pixels wide outside their glyphs; coverage fonts ignore it.
  float outline = 0.0f;
  Vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
  UiShadow shadow;  // the glyphs again, offset, under the text
  float saturation = 1.0f;
};

struct UiDrawList {
  std::vector<std::variant<UiQuad, UiText>> items;

  void Add(UiQuad quad) { items.emplace_back(std::move(quad)); }
  void Add(UiText text) { items.emplace_back(std::move(text)); }
  void Clear() { items.clear(); }
  bool empty() const { return items.empty(); }
};

}  // namespace engine

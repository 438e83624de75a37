// An axis-aligned rectangle: position of its lower-left corner and its size.
#pragma once

#include <algorithm>

#include "engine/core/Math.h"

namespace engine {

struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  static Rect MinMax(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

  Vec2 min() const { return {x, y}; }
  Vec2 max() const { return {x + width, y + height}; }
  Vec2 size() const { return {width, height}; }
  Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Edges count as inside, so adjoining buttons leave no gap between them.
  bool Contains(Vec2 p) const {
    return p.x >= std::min(x, x + width) && p.x <= std::max(x, x + width) &&
           p.y >= std::min(y, y + height) && p.y <= std::max(y, y + height);
  }
};

}  // namespace engine

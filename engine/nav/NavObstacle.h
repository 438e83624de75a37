// What blocks walking, as a surface sees it from above: a footprint in the
// surface's frame (a turned rectangle, or a capsule whose ends may meet in a
// circle) and the heights it spans.
#pragma once

#include "engine/core/Math.h"

namespace engine {

struct NavFrame;
struct WorldShape;

struct NavObstacle {
  enum class Kind { Box, Capsule };

  Kind kind = Kind::Box;
  Vec2 center{0.0f};      // boxes: centre,
  Vec2 axis{1.0f, 0.0f};  // the unit direction of their first side,
  Vec2 half{0.0f};        // and half their sides
  Vec2 a{0.0f}, b{0.0f};  // capsules: the ends of the segment,
  float radius = 0.0f;    // and the distance kept from it
  float bottom = 0.0f, top = 0.0f;

  static NavObstacle Box(const Vec2& center, const Vec2& axis, const Vec2& half, float bottom,
                         float top);
  static NavObstacle Capsule(const Vec2& a, const Vec2& b, float radius, float bottom, float top);
  // A collider's shape as seen in `frame`: boxes standing upright keep their
  // turn, tilted ones become the rectangle that holds them.
  static NavObstacle FromShape(const WorldShape& shape, const NavFrame& frame);

  // Distance from p to the footprint, 0 inside it.
  float Distance(const Vec2& p) const;
  // The rectangle that holds the footprint.
  void Extent(Vec2& lo, Vec2& hi) const;
};

}  // namespace engine

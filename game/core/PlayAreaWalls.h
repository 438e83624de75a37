// Invisible walls along the outer edges of the ground the harvester drives
// on, so that nothing driven leaves it for the water. The ground is a set of
// flat boxes seen from above; an edge where another box carries on (its own
// or a neighbour's, such as the link a field meets) stays open, every other
// stretch of edge gets a wall just outside it.
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Transform;
class World;
}  // namespace engine

namespace game {

// A piece of flat ground: x and z bounds (as min/max of a Vec2) and its top.
struct GroundPiece {
  engine::Vec2 min{0.0f};
  engine::Vec2 max{0.0f};
  float top = 0.0f;

  bool Contains(engine::Vec2 p, float margin = 0.0f) const {
    return p.x >= min.x - margin && p.x <= max.x + margin && p.y >= min.y - margin &&
           p.y <= max.y + margin;
  }
};

struct WallBox {
  engine::Vec3 center{0.0f};
  engine::Vec3 size{0.0f};
};

struct WallSettings {
  float thickness = 1.0f;
  float height = 2.0f;  // above the ground's top
  float depth = 1.0f;   // below it, so nothing slips under
};

// Walls around `own`; `neighbours` are ground that others wall, which only
// keeps the edges it meets open.
std::vector<WallBox> WallsAround(const std::vector<GroundPiece>& own,
                                 const std::vector<GroundPiece>& neighbours,
                                 const WallSettings& settings = {});

// The ground pieces of the box colliders on `objects`, in `frame`'s space
// (none: world space).
std::vector<GroundPiece> GroundPiecesOf(const std::vector<const engine::GameObject*>& objects,
                                        const engine::Transform* frame = nullptr);

// Creates the walls as solid boxes tagged "Boundary" under a new object
// named "Boundaries", below `parent` and in its space (none: the world's).
engine::GameObject* BuildWalls(engine::World& world, const std::vector<WallBox>& walls,
                               engine::Transform* parent = nullptr);

}  // namespace game

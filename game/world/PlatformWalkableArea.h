// The walkable area of the platform side for the workers: the deck, the strip
// before the field and the factory area, less the walls round them, with a
// link across every field gate to the level that rests in its slot.
#pragma once

#include <vector>

#include "game/core/PlayAreaWalls.h"

namespace engine {
class GameObject;
class NavMeshSurface;
class World;
}  // namespace engine

namespace game {

// `gates` are the openings towards the level's slot (world space).
engine::NavMeshSurface* BuildPlatformWalkableArea(
    engine::World& world, const std::vector<const engine::GameObject*>& grounds,
    const std::vector<WallBox>& walls, const std::vector<GroundPiece>& gates);

}  // namespace game

// The walkable area of a level for the workers: its "LevelGround" pieces
// less its walls, kept in the level's frame so it slides in with the level.
#pragma once

namespace engine {
class GameObject;
class NavMeshSurface;
}  // namespace engine

namespace game {

// Cell side and clearance of every walkable area the workers walk on.
constexpr float kWalkableCellSize = 0.25f;
constexpr float kWorkerClearance = 0.4f;

// Adds and builds the surface on the level's root, once; none when the level
// has no ground.
engine::NavMeshSurface* AddLevelWalkableArea(engine::GameObject& level);

}  // namespace game

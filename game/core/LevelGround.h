// The visible ground of a level, built from the level's ground triangles so
// the crops stand on the field they are drawn over.
#pragma once

#include <memory>
#include <vector>

namespace engine {
class GameObject;
class Mesh;
}  // namespace engine

namespace game {

// Flat triangles (x, y, z per corner) become a mesh that faces up from both
// windings, so a recipe's corner order never hides the ground. Incomplete
// trailing corners are ignored.
std::shared_ptr<engine::Mesh> MakeLevelGroundMesh(const std::vector<float>& triangles);

// Adds a renderer for the ground to the level's root object, once.
void ShowLevelGround(engine::GameObject& levelRoot, const std::vector<float>& triangles);

}  // namespace game

// Small helpers for building models from primitive shapes: a placement
// matrix and the parts (boxes, upright and lying cylinders, balls) that go
// into engine::CombineMeshes, each into its material slot.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/MeshBuilders.h"

namespace engine {
class GameObject;
class Material;
class World;
}  // namespace engine

namespace game::model {

engine::Mat4 Place(const engine::Vec3& position, const engine::Vec3& euler = engine::Vec3(0.0f),
                   const engine::Vec3& scale = engine::Vec3(1.0f));
engine::MeshPart Box(const engine::Vec3& center, const engine::Vec3& size, int slot,
                     const engine::Vec3& euler = engine::Vec3(0.0f));
// Upright along Y unless turned by `euler`.
engine::MeshPart Cylinder(const engine::Vec3& center, float radius, float height, int slot,
                          const engine::Vec3& euler = engine::Vec3(0.0f), int segments = 16);
engine::MeshPart Ball(const engine::Vec3& center, float radius, int slot);

// A child of `parent` named `name` that shows the parts, slot i painted
// with colours[i].
engine::GameObject* Show(engine::World& world, engine::GameObject& parent, const std::string& name,
                         const std::vector<engine::MeshPart>& parts,
                         const std::vector<engine::Vec4>& colors);

}  // namespace game::model

/*
 * Makes mesh parts from primitive shapes and assembles them into a child object with a renderer.
 * Box, Cylinder and Ball pair a mesh with a Place matrix and a slot number; Show merges such parts
 * into one mesh, and the slots then pick from the materials it makes out of colors.
 */
#include "game/visual/ModelParts.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace game::model {

using engine::Mat4;
using engine::Vec3;

Mat4 Place(const Vec3& position, const Vec3& euler, const Vec3& scale) {
  // Applied from right to left: scale, turn, then move, so the turn is about the part's own
  // origin. With scale 2, no turn and position (0, 5, 0), the point (1, 0, 0) ends at (2, 5, 0).
  return glm::translate(Mat4(1.0f), position) * glm::mat4_cast(engine::EulerToQuat(euler)) *
         glm::scale(Mat4(1.0f), scale);
}

engine::MeshPart Box(const Vec3& center, const Vec3& size, int slot, const Vec3& euler) {
  return {engine::MakeBox(size), Place(center, euler), slot};
}

engine::MeshPart Cylinder(const Vec3& center, float radius, float height, int slot,
                          const Vec3& euler, int segments) {
  return {engine::MakeCylinder(radius, height, segments), Place(center, euler), slot};
}

engine::MeshPart Ball(const Vec3& center, float radius, int slot) {
  return {engine::MakeSphere(radius, 8, 12), Place(center), slot};
}

engine::GameObject* Show(engine::World& world, engine::GameObject& parent, const std::string& name,
                         const std::vector<engine::MeshPart>& parts,
                         const std::vector<engine::Vec4>& colors) {
  engine::GameObject* go = world.CreateObject(name, &parent.transform());
  std::vector<std::shared_ptr<engine::Material>> materials;
  // One material per colour, named by index, such as Cart0 and Cart1; a slot used in parts needs
  // its entry here.
  for (size_t i = 0; i < colors.size(); ++i)
    materials.push_back(std::make_shared<engine::Material>(name + std::to_string(i), colors[i]));
  auto* renderer = go->AddComponent<engine::MeshRenderer>();
  renderer->SetMesh(engine::CombineMeshes(parts));
  renderer->SetSharedMaterials(std::move(materials));
  return go;
}

}  // namespace game::model

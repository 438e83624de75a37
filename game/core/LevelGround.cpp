/*
 * Builds a flat soil-coloured mesh from a level's ground numbers and hangs it on the level's root,
 * so it moves with the level.
 */
#include "game/core/LevelGround.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

namespace game {
namespace {
// Tilled soil, darker than the platform so the field reads as its own zone.
const engine::Vec4 kFieldSoil{0.47f, 0.36f, 0.22f, 1.0f};
}  // namespace

std::shared_ptr<engine::Mesh> MakeLevelGroundMesh(const std::vector<float>& triangles) {
  std::vector<engine::Vec3> positions;
  std::vector<uint32_t> indices;
  // Rounds down to whole corners and then to whole triangles: 25 numbers give 8 corners, of which
  // 6 are used.
  size_t corners = triangles.size() / 3;
  corners -= corners % 3;
  for (size_t i = 0; i < corners; ++i)
    positions.emplace_back(triangles[i * 3], triangles[i * 3 + 1], triangles[i * 3 + 2]);
  // Each triangle is entered twice, as 0, 1, 2 and 0, 2, 1, over the same three vertices.
  for (uint32_t t = 0; t + 2 < positions.size(); t += 3) {
    indices.insert(indices.end(), {t, t + 1, t + 2});
    indices.insert(indices.end(), {t, t + 2, t + 1});
  }
  // The normals are sized from positions, so this must come before positions is moved into the
  // mesh.
  std::vector<engine::Vec3> normals(positions.size(), engine::Vec3(0, 1, 0));
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->SetGeometry(std::move(positions), std::move(normals), std::move(indices));
  return mesh;
}

void ShowLevelGround(engine::GameObject& levelRoot, const std::vector<float>& triangles) {
  // Fewer than nine numbers hold no full triangle, and a root that already has a renderer keeps
  // it.
  if (triangles.size() < 9 || levelRoot.GetComponent<engine::MeshRenderer>()) return;
  auto material = std::make_shared<engine::Material>("FieldSoil", kFieldSoil);
  material->SetSurface(engine::Surface::Soil);
  levelRoot.AddComponent<engine::MeshRenderer>(MakeLevelGroundMesh(triangles), material);
}

}  // namespace game

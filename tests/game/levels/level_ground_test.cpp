/*
 * Turns flat lists of corner coordinates, nine floats to a triangle, into two-sided ground meshes
 * and attaches them to level roots, checking mesh counts and surface area, that a repeated call
 * adds no second renderer, and that an empty list adds none.
 */
#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "game/core/LevelGround.h"
#include "game/util/TolvaUtils.h"

TEST(LevelGround, GroundTrianglesBecomeAMeshSeenFromEitherWinding) {
  // Two triangles of a 4 x 2 rectangle, plus two stray numbers that make no corner.
  std::vector<float> ground{0, 0, 0, 0, 0, 2, 4, 0, 2, 0, 0, 0, 4, 0, 2, 4, 0, 0, 7, 7};
  // Twenty numbers hold two whole triangles (18).
  auto mesh = game::MakeLevelGroundMesh(ground);
  EXPECT_EQ(mesh->vertexCount(), 6u);
  EXPECT_EQ(mesh->triangleCount(), 4u) << "each triangle in both windings";
  // Both windings count the area twice.
  EXPECT_NEAR(game::TolvaUtils::CalculateSurfaceArea(*mesh), 16.0f, 1e-4f);
}

TEST(LevelGround, TheLevelRootGetsOneGroundRenderer) {
  engine::World world;
  engine::GameObject* level = world.CreateObject("Level_1");
  std::vector<float> ground{0, 0, 0, 0, 0, 2, 4, 0, 2};
  game::ShowLevelGround(*level, ground);
  // The repeat must leave one renderer with 2 triangles, one per winding.
  game::ShowLevelGround(*level, ground);
  auto renderers = level->GetComponents<engine::MeshRenderer>();
  ASSERT_EQ(renderers.size(), 1u);
  EXPECT_EQ(renderers[0]->mesh()->triangleCount(), 2u);
  engine::GameObject* empty = world.CreateObject("Level_2");
  game::ShowLevelGround(*empty, {});
  EXPECT_EQ(empty->GetComponent<engine::MeshRenderer>(), nullptr);
}

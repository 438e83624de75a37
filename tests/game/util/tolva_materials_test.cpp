/*
 * Checks the helpers that change how an object is drawn and that measure a mesh, by reading back
 * material and mesh state without comparing any rendered picture. The mode test takes one material
 * to transparent and back, so the second switch has to undo the first. The alpha test gives a
 * parent and its inactive child the same material, then follows which renderer ends up with its
 * own copy. The area test compares sums with areas worked out by hand.
 */
#include <gtest/gtest.h>

#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "game/util/TolvaUtils.h"

using engine::Material;
using game::TolvaUtils;

TEST(TolvaMaterials, ModeSwitchesSetTheWholeBlendState) {
  Material m;
  TolvaUtils::ToTransparentMode(m);
  EXPECT_EQ(m.GetTag("RenderType"), "Transparent");
  EXPECT_EQ(m.srcBlend(), engine::BlendFactor::SrcAlpha);
  EXPECT_EQ(m.dstBlend(), engine::BlendFactor::OneMinusSrcAlpha);
  EXPECT_FALSE(m.zWrite());
  EXPECT_EQ(m.renderQueue(), 3000);
  TolvaUtils::ToOpaqueMode(m);
  EXPECT_EQ(m.GetTag("RenderType", "unset"), "");
  EXPECT_EQ(m.srcBlend(), engine::BlendFactor::One);
  EXPECT_EQ(m.dstBlend(), engine::BlendFactor::Zero);
  EXPECT_TRUE(m.zWrite());
  EXPECT_FALSE(m.drawnAsTransparent());
}

TEST(TolvaMaterials, SetGameObjectAlphaChangesOwnInstancesOfActiveRenderersOnly) {
  engine::World world;
  auto shared = std::make_shared<Material>("crate", engine::Vec4(0.2f, 0.4f, 0.6f, 1.0f));
  auto mesh = engine::MakeBox();
  engine::GameObject* root = world.CreateObject("building");
  auto* own = root->AddComponent<engine::MeshRenderer>(mesh, shared);
  engine::GameObject* hidden = world.CreateObject("hidden", &root->transform());
  auto* off = hidden->AddComponent<engine::MeshRenderer>(mesh, shared);
  // Has to come before the first alpha call, since the helper goes by the active state at the time
  // it runs.
  hidden->SetActive(false);

  TolvaUtils::SetGameObjectAlpha(root, 0.25f, true);
  // Fetched after the call, because the fade replaces the material that the renderer draws with.
  const Material* drawn = own->materialFor(0);
  ASSERT_NE(drawn, nullptr);
  EXPECT_NE(drawn, shared.get()) << "the renderer gets its own instance";
  EXPECT_TRUE(drawn->drawnAsTransparent());
  EXPECT_FLOAT_EQ(drawn->color().w, 0.25f);
  EXPECT_FLOAT_EQ(drawn->color().x, 0.2f);
  EXPECT_FLOAT_EQ(shared->color().w, 1.0f) << "the shared material is untouched";
  EXPECT_EQ(off->materialFor(0), shared.get()) << "inactive children are skipped";

  // Passing false goes back to the opaque mode, and the alpha of 1 is written as well.
  TolvaUtils::SetGameObjectAlpha(root, 1.0f, false);
  EXPECT_FALSE(own->materialFor(0)->drawnAsTransparent());
  EXPECT_FLOAT_EQ(own->materialFor(0)->color().w, 1.0f);
  TolvaUtils::SetGameObjectAlpha(nullptr, 0.5f, true);  // a missing object is ignored
}

TEST(TolvaMaterials, SurfaceAreaSumsWholeTrianglesOnly) {
  // The box has 2 * (2*3 + 3*4 + 2*4) = 52 of surface. The plane counts one side, 10 * 6 = 60.
  EXPECT_NEAR(TolvaUtils::CalculateSurfaceArea(*engine::MakeBox({2, 3, 4})), 52.0f, 1e-3f);
  EXPECT_NEAR(TolvaUtils::CalculateSurfaceArea(*engine::MakePlane({10, 6}, 3)), 60.0f, 1e-3f);
  engine::Mesh ragged;
  // One right triangle of area 2, then a stray index that makes no triangle.
  ragged.SetGeometry({{0, 0, 0}, {2, 0, 0}, {0, 0, 2}}, {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}},
                     {0, 1, 2, 1});
  EXPECT_NEAR(TolvaUtils::CalculateSurfaceArea(ragged), 2.0f, 1e-5f);
}

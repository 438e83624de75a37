// What a frame keeps: only what the view can see, and with shadows on, the
// sun's view fitted around it with the casters inside. The shadow map's
// view moves in whole texels while the eye follows, so edges stay put.
#include <gtest/gtest.h>

#include <cmath>

#include "FakeBackend.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShadowFit.h"
#include "engine/scene/World.h"

namespace {

using engine::Bounds;
using engine::Vec3;
using engine::Vec4;

// Pitched 45 degrees down by default. With a 60 degree field of view this sees from 15 to 75
// degrees below the horizon.
engine::RenderView Eye(Vec3 at, Vec3 euler = {45, 0, 0}) {
  return engine::MakeRenderView(at, engine::EulerToQuat(euler), 60.0f, 9.0f / 16.0f, 0.3f, 500.0f);
}

// A box is kept when some of it may be in view, so the test errs towards keeping. Bounds that were
// never filled in count as visible, since dropping them could lose something that should be drawn.
TEST(Frustum, KeepsBoxesTheViewCanSeeAndDropsTheOthers) {
  engine::Frustum seen(Eye({0, 0, -10}, {0, 0, 0}).viewProjection());
  struct Case {
    const char* what;
    Bounds box;
    bool kept;
  };
  // The eye sits at z = -10 looking along +Z, so at z = 0 the view reaches 10 * tan(30) * 9 / 16 =
  // 3.25 to each side. The box at x = 3.5 has its centre outside that but its inner face within
  // it. The one at z = 600 is 610 away, past the far plane at 500.
  const Case cases[] = {
      {"ahead", Bounds::FromCenter({0, 0, 5}, Vec3(1)), true},
      {"behind the eye", Bounds::FromCenter({0, 0, -20}, Vec3(1)), false},
      {"far off to the side", Bounds::FromCenter({40, 0, 0}, Vec3(1)), false},
      {"past the far plane", Bounds::FromCenter({0, 0, 600}, Vec3(1)), false},
      {"across the edge", Bounds::FromCenter({3.5f, 0, 0}, Vec3(1)), true},
      {"round the eye", Bounds::FromCenter({0, 0, -10}, Vec3(3)), true},
      {"unknown", Bounds(), true},
  };
  for (const Case& c : cases) EXPECT_EQ(seen.MayContain(c.box), c.kept) << c.what;
}

// Takes a world point to the shadow map's clip space, where x, y and depth each run from -1 to 1
// inside the map.
Vec3 MapPoint(const engine::ShadowView& shadow, const Vec3& world) {
  Vec4 p = shadow.viewProjection * Vec4(world, 1.0f);
  return Vec3(p) / p.w;
}

TEST(ShadowFit, HoldsWhatTheEyeSeesUpToTheShadowDistance) {
  const Vec3 sun = glm::normalize(Vec3(-0.3f, -0.8f, 0.5f));
  engine::RenderView eye = Eye({4, 12, -9});
  engine::ShadowView shadow = engine::FitShadowView(eye, sun, 40.0f, 1024);
  EXPECT_EQ(shadow.mapSize, 1024);
  EXPECT_NEAR(glm::length(shadow.direction - sun), 0.0f, 1e-6f);
  // Points on the view's edges, from near to the shadow distance.
  engine::Mat4 inverse = glm::inverse(eye.viewProjection());
  for (float x : {-1.0f, 1.0f})
    for (float y : {-1.0f, 1.0f}) {
      // Undoes the projection for one corner of the view at the near plane (z = -1) and at the far
      // plane (z = 1). The line between the two is an edge of the view.
      Vec4 n = inverse * Vec4(x, y, -1, 1), f = inverse * Vec4(x, y, 1, 1);
      Vec3 nearPoint = Vec3(n) / n.w, dir = glm::normalize(Vec3(f) / f.w - nearPoint);
      // Distances are measured from the near plane, whose corner is already about 0.36 from the
      // eye, so 39 along the edge stays inside the shadow distance of 40.
      for (float along : {0.0f, 20.0f, 39.0f}) {
        Vec3 q = MapPoint(shadow, nearPoint + dir * along);
        for (int k = 0; k < 3; ++k)
          EXPECT_LE(std::abs(q[k]), 1.0f) << x << "," << y << " at " << along;
      }
    }
  // Nearer the sun means nearer in the map.
  Vec3 ground(4, 0, 10);
  // The sun vector is the way the light travels, so subtracting it moves the point towards the
  // sun.
  EXPECT_LT(MapPoint(shadow, ground - sun * 5.0f).z, MapPoint(shadow, ground).z);
}

// Rounding the map's position to whole texels only works while a texel keeps its size, so both are
// checked together. The size must not depend on where the eye stands or which way it faces.
TEST(ShadowFit, MovesInWholeTexelsAndKeepsItsSizeAsTheEyeFollowsAndTurns) {
  const Vec3 sun = glm::normalize(Vec3(-0.3f, -0.8f, 0.5f));
  engine::ShadowView first = engine::FitShadowView(Eye({0, 12, -9}), sun, 40.0f, 1024);
  const Vec3 mark(1.3f, 0.0f, 4.7f);
  Vec3 before = MapPoint(first, mark);
  for (float step : {0.013f, 0.37f, 1.9f}) {
    engine::ShadowView moved =
        engine::FitShadowView(Eye({step, 12, -9 + step * 0.7f}), sun, 40.0f, 1024);
    EXPECT_FLOAT_EQ(moved.texelSize, first.texelSize);
    Vec3 after = MapPoint(moved, mark);
    for (int k = 0; k < 2; ++k) {
      // Clip space is 2 wide across 1024 texels, so a difference of 1 is 512 texels. A fixed world
      // point may shift by any whole number of them, but a fraction would make shadow edges crawl.
      // Depth is left out, as it does not place a texel.
      float texels = (after[k] - before[k]) * 0.5f * 1024.0f;
      EXPECT_NEAR(texels, std::round(texels), 0.02f) << "moved by " << step << ", axis " << k;
    }
  }
  engine::ShadowView turned =
      engine::FitShadowView(Eye({0, 12, -9}, {45, 70, 0}), sun, 40.0f, 1024);
  EXPECT_FLOAT_EQ(turned.texelSize, first.texelSize);
}

// A world with one camera and one sun, drawing into the fake backend. The world must be declared
// before the render reference, which is fetched from it during construction.
struct Scene {
  engine::World world;
  test::FakeBackend backend;
  engine::RenderSystem& render = world.system<engine::RenderSystem>();

  Scene() {
    render.SetBackend(&backend);
    engine::GameObject* eye = world.CreateObject("Main Camera");
    eye->transform().SetPosition({0, 10, -10});
    eye->transform().SetEulerAngles({45, 0, 0});
    eye->AddComponent<engine::Camera>();
    engine::GameObject* sun = world.CreateObject("Sun");
    sun->transform().SetEulerAngles({50, -30, 0});
    sun->AddComponent<engine::Light>();
  }
  // Gives the object a material of its own, so making one glass leaves the others opaque. Pass a
  // fresh mesh each time: Names tells objects apart by their mesh.
  engine::MeshRenderer* Add(const char* name, std::shared_ptr<engine::Mesh> mesh, Vec3 at,
                            bool glass = false) {
    auto material = std::make_shared<engine::Material>(name);
    if (glass) material->SetBlendMode(engine::BlendMode::AlphaBlend);
    engine::GameObject* o = world.CreateObject(name);
    o->transform().SetPosition(at);
    return o->AddComponent<engine::MeshRenderer>(std::move(mesh), material);
  }
  // Steps the world once and returns the newest recorded frame. The reference points into the
  // backend's vector, so it must not be used after the next Draw, which may move the frames.
  const engine::RenderFrame& Draw() {
    world.Step(1.0f / 60.0f);
    return backend.frames.back();
  }
};

// Turns draws back into object names by comparing mesh pointers, in the order of the draws. A name
// missing from the world is skipped, and a draw of an unlisted mesh adds nothing.
std::vector<std::string> Names(const std::vector<engine::MeshDraw>& draws, const Scene& s) {
  std::vector<std::string> out;
  for (const auto& d : draws)
    for (const char* name : {"box", "ground", "glass", "behind", "beside"})
      if (s.world.Find(name) &&
          s.world.Find(name)->GetComponent<engine::MeshRenderer>()->mesh() == d.mesh)
        out.push_back(name);
  return out;
}

// "beside" is centred about 12 units deep in the view, where the view reaches only 3.9 to each
// side, while its inner face is at x = 8.5. It is therefore missing from the draws and present
// among the casters.
TEST(RenderSystem, DrawsWhatTheViewSeesAndCastsFromOpaqueSolidsInTheSunsView) {
  Scene s;
  s.Add("box", engine::MakeBox(), {0, 0.5f, 5});
  s.Add("ground", engine::MakePlane({30, 30}), {0, 0, 5});
  s.Add("glass", engine::MakeBox(), {2, 0.5f, 5}, true);
  s.Add("behind", engine::MakeBox(), {0, 0.5f, -70});
  // Out of sight, but its shadow falls into the view.
  s.Add("beside", engine::MakeBox({1, 6, 1}), {9, 3, 0});
  const engine::RenderFrame& f = s.Draw();
  EXPECT_EQ(Names(f.draws, s), (std::vector<std::string>{"box", "ground", "glass"}));
  ASSERT_TRUE(f.shadowed);
  EXPECT_EQ(Names(f.shadow.casters, s), (std::vector<std::string>{"box", "beside"}))
      << "flat ground, see-through glass and what is far from the view cast nothing";

  s.render.settings().shadows = false;
  const engine::RenderFrame& off = s.Draw();
  EXPECT_FALSE(off.shadowed);
  EXPECT_TRUE(off.shadow.casters.empty());
  // Shadows go back on first, so that the disabled light alone accounts for the next frame having
  // none.
  s.render.settings().shadows = true;
  s.world.Find("Sun")->GetComponent<engine::Light>()->SetEnabled(false);
  EXPECT_FALSE(s.Draw().shadowed) << "no sun, no shadow";
}

TEST(RenderSystem, DropsParticlePatchesOutOfView) {
  Scene s;
  auto patch = [&](const char* name, Vec3 at) {
    engine::GameObject* o = s.world.CreateObject(name);
    o->transform().SetPosition(at);
    auto* system = o->AddComponent<engine::ParticleSystem>();
    system->Emit({0, 0, 0});
    system->Emit({1, 0, 1});
  };
  patch("ahead", {0, 0, 8});
  patch("behind", {0, 0, -30});
  const engine::RenderFrame& f = s.Draw();
  // Asserted before the first batch is read. Column 3 of the model matrix is its translation,
  // which shows that the patch at z = 8 is the one kept, and the two pieces match its two
  // particles.
  ASSERT_EQ(f.particles.size(), 1u);
  EXPECT_EQ(f.particles[0].model[3].z, 8.0f);
  EXPECT_EQ(f.PieceCount(), 2u);
}

TEST(RenderSystem, FarCropPatchesDrawTheirPlantsFarMeshes) {
  Scene s;
  auto patch = [&](Vec3 at) {
    engine::GameObject* o = s.world.CreateObject("crop");
    o->transform().SetPosition(at);
    auto* system = o->AddComponent<engine::ParticleSystem>();
    system->renderer().plant.shape = engine::PlantShape::Grain;
    system->Emit({0, 0, 0});
  };
  // From the eye at (0, 10, -10) the patches are 18.0 and 35.4 units away in a straight line,
  // either side of the detail distance. The second lies 16.4 degrees below the horizon, just
  // inside the view's upper edge at 15, so moving it much farther would get it culled.
  patch({0, 0, 5});
  patch({0, 0, 24});
  const engine::RenderFrame& f = s.Draw();
  ASSERT_EQ(f.particles.size(), 2u);
  const engine::ParticleBatch& nearBatch = f.particles[0];
  const engine::ParticleBatch& farBatch = f.particles[1];
  // Without this check a missing far mesh would let the next comparison pass for the wrong reason.
  ASSERT_TRUE(nearBatch.farPlant);
  EXPECT_NE(nearBatch.plant, nearBatch.farPlant);
  EXPECT_EQ(farBatch.plant, farBatch.farPlant)
      << "beyond " << s.render.settings().plantDetailDistance << " units";
}

}  // namespace

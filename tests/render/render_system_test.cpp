/*
 * Runs a small real world with a fake backend and checks what reaches that backend: draw order,
 * skipped renderers, submesh materials, the view, lights, settings and extra sources. Tests build
 * a Scene, add objects, step the world and then read the newest entry of backend.frames. A frame
 * is put together during the step, so objects and settings have to be in place before it.
 */
#include <gtest/gtest.h>

#include "FakeBackend.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSource.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"

namespace {

using engine::BlendMode;
using engine::Material;
using engine::Vec3;
using engine::Vec4;

// The render reference is initialised from world, so world has to stay declared above it.
struct Scene {
  engine::World world;
  test::FakeBackend backend;
  engine::RenderSystem& render = world.system<engine::RenderSystem>();

  Scene() {
    render.SetBackend(&backend);
    // This object gets a tag and a transform but no Camera component, so a test using it takes its
    // view from the tagged object alone.
    engine::GameObject* eye = world.CreateObject("Main Camera");
    eye->SetTag(engine::RenderSystem::kMainCameraTag);
    eye->transform().SetPosition({0, 0, -10});  // looking down +Z
  }
  // A queue of -1 leaves the material's own queue alone. An explicit queue is set after the blend
  // mode, so nothing the blend mode does to the queue can override it.
  engine::MeshRenderer* Add(const char* name, Vec3 at, BlendMode mode, int queue = -1) {
    auto material = std::make_shared<Material>(name);
    material->SetBlendMode(mode);
    if (queue >= 0) material->SetRenderQueue(queue);
    engine::GameObject* o = world.CreateObject(name);
    o->transform().SetPosition(at);
    return o->AddComponent<engine::MeshRenderer>(engine::MakeBox(), material);
  }
  // Each call steps the world once, so calling it twice compares two frames. Column 3 of the model
  // matrix is the translation, and the tests give each object its own z, so that z tells which
  // object was drawn.
  std::vector<float> DrawnZ() {
    world.Step(1.0f / 60.0f);
    std::vector<float> z;
    for (const auto& d : backend.frames.back().draws) z.push_back(d.model[3].z);
    return z;
  }
};

TEST(RenderSystem, DrawsOpaqueFrontToBackThenBlendedBackToFront) {
  Scene s;
  s.Add("glass near", {0, 0, 1}, BlendMode::AlphaBlend);
  s.Add("rock far", {0, 0, 9}, BlendMode::Opaque);
  s.Add("glass far", {0, 0, 8}, BlendMode::AlphaBlend);
  s.Add("rock near", {0, 0, 2}, BlendMode::Opaque);
  s.Add("late rock", {0, 0, 0}, BlendMode::Opaque, 2400);  // later queue, still opaque
  // Seen from z = -10, the rocks at 2 and 9 are 12 and 19 away and go near to far. The late rock
  // is nearest at 10 but waits for its queue. The glass at 8 and 1 follows, far to near.
  EXPECT_EQ(s.DrawnZ(), (std::vector<float>{2, 9, 0, 8, 1}));
  const auto& draws = s.backend.frames.back().draws;
  EXPECT_FALSE(draws[0].state.blend);
  EXPECT_TRUE(draws[3].state.blend);
  // Draw 3 is the first glass. Blended surfaces are tested with depth writes off, so they do not
  // hide what is drawn after them.
  EXPECT_FALSE(draws[3].state.zWrite);
}

TEST(RenderSystem, SkipsHiddenDisabledAndInactiveRenderers) {
  Scene s;
  auto* hidden = s.Add("hidden", {0, 0, 1}, BlendMode::Opaque);
  auto* disabled = s.Add("disabled", {0, 0, 2}, BlendMode::Opaque);
  auto* inactive = s.Add("inactive", {0, 0, 3}, BlendMode::Opaque);
  auto* destroyed = s.Add("destroyed", {0, 0, 4}, BlendMode::Opaque);
  s.Add("shown", {0, 0, 5}, BlendMode::Opaque);
  hidden->SetVisible(false);
  disabled->SetEnabled(false);
  inactive->gameObject().SetActive(false);
  s.world.Destroy(&destroyed->gameObject());
  // This extra step lies between the changes and the frame DrawnZ reads, so the test does not
  // depend on when within a step the destruction takes effect.
  s.world.Step(1.0f / 60.0f);
  EXPECT_EQ(s.DrawnZ(), (std::vector<float>{5}));
  hidden->SetVisible(true);
  inactive->gameObject().SetActive(true);
  // The renderer at z = 2 stays disabled and the one at 4 stays destroyed, so just 1 and 3 come
  // back.
  EXPECT_EQ(s.DrawnZ(), (std::vector<float>{1, 3, 5}));
}

TEST(RenderSystem, OneDrawPerSubMeshWithItsMaterial) {
  Scene s;
  // The last number of each part is its submesh index, which gives the combined mesh submeshes 0,
  // 1 and 2.
  auto model = engine::CombineMeshes({{engine::MakeBox(), engine::Mat4(1.0f), 0},
                                      {engine::MakeSphere(), engine::Mat4(1.0f), 1},
                                      {engine::MakeCylinder(), engine::Mat4(1.0f), 2}});
  auto red = std::make_shared<Material>("red", Vec4(1, 0, 0, 1));
  auto black = std::make_shared<Material>("black", Vec4(0, 0, 0, 1));
  s.world.CreateObject("tractor")
      ->AddComponent<engine::MeshRenderer>(model, red)
      ->SetSharedMaterials({red, black});
  s.world.Step(1.0f / 60.0f);
  const auto& draws = s.backend.frames.back().draws;
  ASSERT_EQ(draws.size(), 3u);
  EXPECT_EQ(draws[0].submesh, 0);
  EXPECT_EQ(draws[0].state.color, Vec4(1, 0, 0, 1));
  EXPECT_EQ(draws[1].state.color, Vec4(0, 0, 0, 1));
  // There are three submeshes but two materials. Submesh 2 has no entry of its own and takes the
  // last one, black.
  EXPECT_EQ(draws[2].state.color, Vec4(0, 0, 0, 1));
}

TEST(RenderSystem, GathersTheViewLightsAndSettings) {
  Scene s;
  engine::GameObject* sun = s.world.CreateObject("sun");
  sun->transform().SetEulerAngles({90, 0, 0});  // pointing straight down
  auto* light = sun->AddComponent<engine::Light>();
  light->SetColor({1, 0.5f, 0});
  light->SetIntensity(2.0f);
  s.render.settings().environment.ambientSky = Vec3(0.25f);
  s.render.settings().environment.fogStart = 12.0f;
  s.render.settings().renderScale = 0.1f;  // below the least the backend draws at
  s.render.SetScreenSize({300, 600});
  s.world.Step(1.0f / 60.0f);
  const engine::RenderFrame& f = s.backend.frames.back();
  ASSERT_TRUE(f.view);
  EXPECT_EQ(f.screen, engine::Vec2(300, 600));
  EXPECT_EQ(f.environment.ambientSky, Vec3(0.25f));
  EXPECT_EQ(f.environment.fogStart, 12.0f);
  EXPECT_EQ(f.renderScale, engine::RenderSystem::kMinRenderScale);
  EXPECT_DOUBLE_EQ(f.time, s.world.time().unscaledTime());
  ASSERT_EQ(f.lights.size(), 1u);
  EXPECT_NEAR(f.lights[0].direction.y, -1.0f, 1e-5f);
  // The frame's colour already includes the intensity: 2 * (1, 0.5, 0) = (2, 1, 0).
  EXPECT_EQ(f.lights[0].color, Vec3(2, 1, 0));
  // The eye at z = -10 looking along +Z puts the origin in the middle of the screen.
  Vec3 centre = f.view->WorldToPixel({0, 0, 0}, f.screen);
  EXPECT_NEAR(centre.x, 150.0f, 1e-3f);
  EXPECT_NEAR(centre.y, 300.0f, 1e-3f);
  // The third component is the distance in front of the eye: from z = -10 to 0 is 10.
  EXPECT_NEAR(centre.z, 10.0f, 1e-4f);
  // +X is to the right of the screen and +Y up.
  EXPECT_GT(f.view->WorldToPixel({1, 0, 0}, f.screen).x, 150.0f);
  EXPECT_GT(f.view->WorldToPixel({0, 1, 0}, f.screen).y, 300.0f);

  light->SetEnabled(false);
  s.world.Find("Main Camera")->SetTag("Untagged");
  // The frame still arrives, with an empty light list and no view. It is read through back() again
  // because f belongs to the earlier step.
  s.world.Step(1.0f / 60.0f);
  EXPECT_TRUE(s.backend.frames.back().lights.empty());
  EXPECT_FALSE(s.backend.frames.back().view);
}

TEST(RenderSystem, SeesThroughTheMainCameraAndUsesTheTaggedObjectOnlyWithoutOne) {
  Scene s;  // its tagged eye is a plain object
  engine::GameObject* eye = s.world.CreateObject("eye");
  eye->transform().SetPosition({3, 4, 5});
  eye->transform().SetEulerAngles({10, 20, 0});
  auto* camera = eye->AddComponent<engine::Camera>();
  camera->SetFieldOfView(40.0f);
  camera->SetScreenSize(300, 600);
  s.world.Step(1.0f / 60.0f);
  const auto& view = s.backend.frames.back().view;
  ASSERT_TRUE(view);
  EXPECT_EQ(view->view, camera->viewMatrix());
  EXPECT_EQ(view->projection, camera->projectionMatrix());
  EXPECT_EQ(view->position, Vec3(3, 4, 5));
  EXPECT_NEAR(glm::length(view->forward - eye->transform().forward()), 0.0f, 1e-6f);

  camera->SetEnabled(false);
  s.world.Step(1.0f / 60.0f);
  // The fallback to the tagged object depends on whether a camera exists, not on whether it is
  // enabled.
  EXPECT_FALSE(s.backend.frames.back().view) << "a switched-off camera shows nothing";
  s.world.Destroy(camera);
  s.world.Step(1.0f / 60.0f);
  // The second step gives the destruction a whole frame to take effect before the view is checked.
  s.world.Step(1.0f / 60.0f);
  ASSERT_TRUE(s.backend.frames.back().view);
  EXPECT_EQ(s.backend.frames.back().view->position, Vec3(0, 0, -10))
      << "no camera left: the tagged object";
}

// Counts how often it is asked and adds one quad each time, so both the calls and their effect on
// the frame can be checked.
class CountingSource : public engine::RenderSource {
 public:
  void CollectDraws(engine::RenderFrame& frame) override {
    ++calls;
    engine::UiQuad q;
    q.rect = {1, 2, 3, 4};
    frame.ui.Add(q);
  }
  int calls = 0;
};

TEST(RenderSystem, HandsEachFrameToTheBackendOnlyWhenThereIsOne) {
  Scene s;
  CountingSource source;
  s.render.AddSource(&source);
  // A second registration that counted would give 6 calls and 2 quads per frame instead of 3 and
  // 1.
  s.render.AddSource(&source);  // once is enough
  s.world.RunFrames(3);
  EXPECT_EQ(s.backend.frames.size(), 3u);
  EXPECT_EQ(source.calls, 3);
  EXPECT_EQ(s.backend.frames.back().ui.items.size(), 1u);

  s.render.SetBackend(nullptr);
  s.world.RunFrames(3);
  EXPECT_EQ(source.calls, 3) << "headless worlds gather nothing";
  // The source is registered by address and, being declared after the scene, is destroyed before
  // it, so it is taken out first.
  s.render.RemoveSource(&source);
  // A frame built by hand, without a step, must not reach the removed source either.
  s.render.BuildFrame();
  EXPECT_EQ(source.calls, 3);
}

}  // namespace

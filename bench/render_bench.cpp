// CPU cost per frame of drawing: gathering and sorting many mesh renderers
// (some moved by physics), and turning a busy UI into quads.
#include <benchmark/benchmark.h>

#include "engine/render/FontLibrary.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/UiGeometry.h"
#include "engine/scene/World.h"

namespace {

// Stands in for a real drawing backend, so a frame is built in full but nothing is drawn and the
// timing holds CPU work alone.
class NullBackend : public engine::RenderBackend {
 public:
  void DrawFrame(const engine::RenderFrame& frame) override {
    // Marks the draw list as used, so the compiler may not drop the work that produced it.
    benchmark::DoNotOptimize(frame.draws.data());
  }
  bool ReadPixels(engine::PixelImage&) override { return false; }
};

// Moves its object from FixedUpdate, so the transform changes with physics steps rather than once
// per drawn frame.
class Drifter : public engine::Component {
 public:
  void FixedUpdate() override { transform().Translate({0.01f, 0, 0}); }
};

void BM_GatherFrame(benchmark::State& state) {
  engine::World world;
  NullBackend backend;
  world.system<engine::RenderSystem>().SetBackend(&backend);
  auto mesh = engine::MakeBox();
  auto opaque = std::make_shared<engine::Material>();
  auto glass = std::make_shared<engine::Material>();
  glass->SetBlendMode(engine::BlendMode::AlphaBlend);
  int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    engine::GameObject* o = world.CreateObject("thing");
    o->transform().SetPosition({float(i % 50), 0, float(i / 50)});
    // One object in ten is blended: of 2000, 200 get glass and 1800 opaque, so both kinds of
    // material are gathered.
    o->AddComponent<engine::MeshRenderer>(mesh, i % 10 == 0 ? glass : opaque);
    // A quarter of the objects move, 500 of 2000; those at multiples of 20 are also glass.
    if (i % 4 == 0) o->AddComponent<Drifter>();
  }
  // A first step outside the timed loop keeps one-time start-up work out of the result.
  world.Step(1.0f / 60.0f);
  for (auto _ : state) world.Step(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_GatherFrame)->Arg(2000);

void BM_UiGeometry(benchmark::State& state) {
  engine::SpriteAtlas sprites;
  engine::FontLibrary fonts;
  engine::UiDrawList list;
  for (int i = 0; i < 100; ++i) {
    engine::UiQuad q;
    q.rect = {float(i), float(i), 200, 40};
    q.sprite = "rounded";
    q.sliced = true;
    list.Add(q);
    engine::UiText t;
    t.text = "Coins 12,345";
    t.rect = q.rect;
    list.Add(t);
  }
  engine::UiGeometry geometry;
  for (auto _ : state) {
    // The same geometry object is rebuilt from an unchanged list, so each iteration does equal
    // work.
    geometry.Build(list, sprites, fonts);
    benchmark::DoNotOptimize(geometry.vertices.data());
  }
}
BENCHMARK(BM_UiGeometry);

}  // namespace

// A small scene for the visual components: one object under test, a canvas
// for widgets, and frames of a fixed 0.25 s so that a one-second duration is
// four exact steps. The first Step runs the components' Start.
#pragma once

#include <functional>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace test {

struct VisualScene {
  static constexpr float kFrame = 0.25f;

  engine::GameObject* Object(const char* name = "subject") { return world.CreateObject(name); }
  engine::GameObject* Widget(const char* name = "widget") {
    engine::GameObject* go = world.CreateObject(name, &canvas->transform());
    go->AddComponent<engine::RectTransform>();
    return go;
  }
  // A box drawn with the given materials, one per sub-mesh slot.
  engine::MeshRenderer* Renderer(engine::GameObject& go,
                                 std::vector<std::shared_ptr<engine::Material>> materials) {
    auto* r = go.AddComponent<engine::MeshRenderer>(engine::MakeBox(), materials.front());
    r->SetSharedMaterials(std::move(materials));
    return r;
  }
  // After each of `frames` frames, `read` is sampled.
  std::vector<float> Frames(int frames, const std::function<float()>& read) {
    std::vector<float> out;
    for (int i = 0; i < frames; ++i) {
      world.Step(kFrame);
      out.push_back(read());
    }
    return out;
  }

  engine::World world;
  engine::Canvas* canvas = world.CreateObject("canvas")->AddComponent<engine::Canvas>();
};

// Each value within a small tolerance, so a table reads as written.
#define EXPECT_FRAMES(actual, ...)                                            \
  do {                                                                        \
    std::vector<float> expected_{__VA_ARGS__};                                \
    std::vector<float> actual_ = (actual);                                    \
    ASSERT_EQ(actual_.size(), expected_.size());                              \
    for (size_t i_ = 0; i_ < expected_.size(); ++i_)                          \
      EXPECT_NEAR(actual_[i_], expected_[i_], 1e-4f) << "frame " << (i_ + 1); \
  } while (0)

}  // namespace test

// Factory buildings from primitive meshes.
#include "game/world/FactoryModel.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/render/Material.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "game/factories/ProductionAnimator.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vec3;
using engine::Vec4;

std::shared_ptr<engine::Material> Paint(const std::string& name, const Vec4& color) {
  return std::make_shared<engine::Material>(name, color);
}

// `at` is relative to `parent`, and `name` labels both the object and its material.
GameObject* Part(engine::World& world, GameObject& parent, const std::string& name,
                 std::shared_ptr<const engine::Mesh> mesh, const Vec4& color, const Vec3& at) {
  GameObject* go = world.CreateObject(name, &parent.transform());
  go->transform().SetLocalPosition(at);
  go->AddComponent<engine::MeshRenderer>(std::move(mesh), Paint(name, color));
  return go;
}

// Scales red, green and blue and keeps the alpha, so a shaded part stays as opaque as its source:
// (0.5, 1.0, 0.2, 1.0) by 0.6 gives (0.3, 0.6, 0.12, 1.0). Nothing is clamped, so a factor above 1
// can push a channel past 1.
Vec4 Shade(const Vec4& c, float by) { return Vec4(Vec3(c) * by, c.w); }

// Boxes are placed by their centres: the slab is 0.2 high at y 0.1 and the stakes 1.0 high at y
// 0.5, so both start at ground level.
void BuildPlot(engine::World& world, GameObject& root) {
  Part(world, root, "Plot", engine::MakeBox({3.6f, 0.2f, 2.8f}), Vec4(0.55f, 0.5f, 0.42f, 1.0f),
       {0.0f, 0.1f, 0.0f});
  for (float x : {-1.6f, 1.6f})
    Part(world, root, "Stake", engine::MakeBox({0.12f, 1.0f, 0.12f}),
         Vec4(0.6f, 0.45f, 0.25f, 1.0f), {x, 0.5f, -1.2f});
}

// The wheel on the front and the press over the crate spot.
ProductionAnimator* BuildMachinery(engine::World& world, GameObject& root, const Vec4& color,
                                   float height, float clipSeconds) {
  // The wheel is an empty pivot with the disc and spoke beneath it, so the animator can move one
  // object and carry both. Its z of -1.36 lies just in front of the body, whose front face is at
  // -1.3.
  GameObject* wheel = world.CreateObject("Wheel", &root.transform());
  wheel->transform().SetLocalPosition({-1.0f, height * 0.55f, -1.36f});
  GameObject* disc = Part(world, *wheel, "WheelDisc", engine::MakeCylinder(0.45f, 0.12f, 12),
                          Vec4(0.3f, 0.3f, 0.32f, 1.0f), Vec3(0.0f));
  // The tilt that turns the disc's flat side forward is on the disc itself, which keeps the wheel
  // pivot's own rotation at zero.
  disc->transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
  Part(world, *wheel, "Spoke", engine::MakeBox({0.85f, 0.14f, 0.16f}),
       Vec4(0.85f, 0.8f, 0.2f, 1.0f), {0.0f, 0.0f, -0.08f});
  GameObject* press = Part(world, root, "Press", engine::MakeBox({0.5f, 0.35f, 0.5f}),
                           Shade(color, 0.6f), {0.9f, height * 0.55f, -1.45f});
  auto* animator = root.AddComponent<ProductionAnimator>();
  animator->wheel = wheel;
  animator->press = press;
  animator->SetClipLength(clipSeconds);
  return animator;
}

ProductionAnimator* BuildWorkshop(engine::World& world, GameObject& root, int level,
                                  const Vec4& color, float clipSeconds) {
  const float width = 3.0f + 0.3f * static_cast<float>(level);
  const float height = 1.6f + 0.6f * static_cast<float>(level);
  Part(world, root, "Body", engine::MakeBox({width, height, 2.6f}), color,
       {0.0f, height / 2.0f, 0.0f});
  Part(world, root, "Roof", engine::MakeBox({width + 0.3f, 0.3f, 2.9f}), Shade(color, 0.55f),
       {0.0f, height + 0.15f, 0.0f});
  Part(world, root, "Door", engine::MakeBox({0.9f, 1.2f, 0.1f}), Vec4(0.3f, 0.22f, 0.15f, 1.0f),
       {0.0f, 0.6f, -1.32f});
  // One chimney per level up to three, stepping left from the right edge: at level 3 they stand at
  // x 1.45, 0.85 and 0.25. Centred 0.9 above the body and 1.2 tall, they start at the top of the
  // 0.3 thick roof.
  for (int i = 0; i < std::min(level, 3); ++i)
    Part(world, root, "Chimney", engine::MakeCylinder(0.22f, 1.2f, 10),
         Vec4(0.55f, 0.5f, 0.5f, 1.0f),
         {width / 2.0f - 0.5f - 0.6f * static_cast<float>(i), height + 0.9f, 0.5f});
  // The extras add up, so level 3 has both windows and tank. Above that, only the width and height
  // keep growing.
  if (level >= 2)
    Part(world, root, "Windows", engine::MakeBox({width * 0.7f, 0.4f, 0.08f}),
         Vec4(0.6f, 0.8f, 0.95f, 1.0f), {0.0f, height * 0.8f, -1.32f});
  if (level >= 3)
    Part(world, root, "Tank", engine::MakeSphere(0.8f, 10, 14), Vec4(0.75f, 0.75f, 0.8f, 1.0f),
         {-width / 2.0f - 0.6f, 0.8f, 0.3f});
  return BuildMachinery(world, root, color, height, clipSeconds);
}

}  // namespace

// Level 0 and below give the plot, with `animator` left null, so callers must check it. Each call
// adds a new root such as "Level2" under `parent` and leaves any earlier building there for the
// caller to remove.
FactoryModel BuildFactoryModel(engine::World& world, engine::Transform& parent, int level,
                               const Vec4& color, float clipSeconds) {
  FactoryModel model;
  model.root = world.CreateObject("Level" + std::to_string(level), &parent);
  if (level <= 0)
    BuildPlot(world, *model.root);
  else
    model.animator = BuildWorkshop(world, *model.root, level, color, clipSeconds);
  return model;
}

}  // namespace game

#include "engine/render/RenderTestScene.h"

#include "engine/render/Light.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTestOverlay.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

void AddSolid(World& world, const char* name, std::shared_ptr<Mesh> mesh, const Vec3& at, const Vec4& color,
              BlendMode mode) {
  GameObject* object = world.CreateObject(name);
  object->transform().SetPosition(at);
  auto material = std::make_shared<Material>(name, color);
  material->SetBlendMode(mode);
  object->AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
}

void Build(World& world) {
  RenderTestLayout l;
  RenderSettings& settings = world.system<RenderSystem>().settings();
  settings.clearColor = l.sky;
  settings.ambient = l.ambient;

  GameObject* camera = world.CreateObject("Main Camera");
  camera->SetTag(RenderSystem::kMainCameraTag);
  camera->transform().SetPosition(l.cameraPosition);
  camera->transform().SetEulerAngles(l.cameraEuler);

  GameObject* sun = world.CreateObject("Sun");
  sun->transform().SetEulerAngles(l.sunEuler);
  sun->AddComponent<Light>()->SetIntensity(l.sunIntensity);

  AddSolid(world, "Ground", MakePlane(l.groundSize), Vec3(0.0f), l.groundColor, BlendMode::Opaque);
  AddSolid(world, "Box", MakeBox(l.boxSize), l.boxCenter, l.boxColor, BlendMode::Opaque);
  AddSolid(world, "Glass", MakeBox(l.boxSize), l.glassCenter, l.glassColor, BlendMode::AlphaBlend);
  world.CreateObject("Overlay")->AddComponent<RenderTestOverlay>();
}

}  // namespace

void RegisterRenderTestScene(World& world) {
  world.scenes().Register(RenderTestLayout::kBuildIndex, RenderTestLayout::kName, {&Build});
}

}  // namespace engine

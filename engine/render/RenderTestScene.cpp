/*
 * Registers a builder that fills the render settings and then creates the camera, sun, solids,
 * pieces and overlay. Every value comes from a default-constructed RenderTestLayout, so a check
 * that constructs its own reads the same numbers. The world must already have its RenderSystem
 * when the builder runs, because the sky, ambient light and fog are written straight into that
 * system's settings.
 */
#include "engine/render/RenderTestScene.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTestOverlay.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// Each solid gets a material of its own, so setting the blend mode on one leaves the others alone.
void AddSolid(World& world, const char* name, std::shared_ptr<Mesh> mesh, const Vec3& at,
              const Vec4& color, BlendMode mode) {
  GameObject* object = world.CreateObject(name);
  object->transform().SetPosition(at);
  auto material = std::make_shared<Material>(name, color);
  material->SetBlendMode(mode);
  object->AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
}

void AddCamera(World& world, const RenderTestLayout& l) {
  GameObject* object = world.CreateObject("Main Camera");
  object->SetTag(Camera::kMainCameraTag);
  object->transform().SetPosition(l.cameraPosition);
  object->transform().SetEulerAngles(l.cameraEuler);
  Camera* camera = object->AddComponent<Camera>();
  camera->SetFieldOfView(l.cameraFieldOfView);
  camera->SetClipPlanes(l.cameraNear, l.cameraFar);
}

void AddField(World& world, const RenderTestLayout& l) {
  GameObject* object = world.CreateObject("Field");
  object->transform().SetPosition(l.piecesOrigin);
  ParticleSystem* field = object->AddComponent<ParticleSystem>();
  field->renderer().mesh = ParticleMesh::Cube;
  field->renderer().color = l.pieceColor;
  field->renderer().size = l.pieceSize;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) field->Emit(l.pieceAt(i, j));
}

void Build(World& world) {
  RenderTestLayout l;
  RenderSettings& settings = world.system<RenderSystem>().settings();
  settings.clearColor = l.sky;
  SceneEnvironment& env = settings.environment;
  env.ambientSky = l.ambientSky;
  env.ambientGround = l.ambientGround;
  env.skyZenith = l.skyZenith;
  env.skyHorizon = l.skyHorizon;
  env.fogStart = l.fogStart;
  env.fogEnd = l.fogEnd;

  AddCamera(world, l);
  GameObject* sun = world.CreateObject("Sun");
  sun->transform().SetEulerAngles(l.sunEuler);
  sun->AddComponent<Light>()->SetIntensity(l.sunIntensity);

  AddSolid(world, "Ground", MakePlane(l.groundSize), Vec3(0.0f), l.groundColor, BlendMode::Opaque);
  // The box is 2 units high and centred at y = 1, so it stands on the ground plane at y = 0. The
  // glass shares its size and height.
  AddSolid(world, "Box", MakeBox(l.boxSize), l.boxCenter, l.boxColor, BlendMode::Opaque);
  AddSolid(world, "Glass", MakeBox(l.boxSize), l.glassCenter, l.glassColor, BlendMode::AlphaBlend);
  AddField(world, l);
  BuildRenderTestOverlay(world, l);
}

}  // namespace

void RegisterRenderTestScene(World& world) {
  world.scenes().Register(RenderTestLayout::kBuildIndex, RenderTestLayout::kName, {&Build});
}

}  // namespace engine

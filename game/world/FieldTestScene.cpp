/*
 * Builds a small standalone scene from code: a camera, a sun, a flat piece of soil, a wheat patch,
 * a cutter box that moves through it, and a harvester model. RegisterFieldTestScene makes the
 * component types known and stores Build under the scene's index; Build then runs as the scene's
 * build callback. Placement comes from one default FieldTestLayout that is passed to the helpers,
 * so changing a default there moves the object here too. The patch is instantiated from JSON that
 * names component types, so registration has to come before the scene is built.
 */
#include "game/world/FieldTestScene.h"
#include "game/world/SceneWiring.h"

#include <nlohmann/json.hpp>

#include "engine/app/EngineComponents.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/scene/Layers.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "engine/time/Tween.h"
#include "game/core/LevelGround.h"
#include "game/model/GameLayers.h"
#include "game/world/GameComponents.h"
#include "game/world/GameWorld.h"
#include "game/world/HarvesterModel.h"

namespace game {
namespace {

using engine::Vec3;

void AddCamera(engine::World& world, const FieldTestLayout& l) {
  engine::GameObject* object = world.CreateObject("Main Camera");
  object->SetTag(engine::Camera::kMainCameraTag);
  object->transform().SetPosition(l.cameraPosition);
  object->transform().SetEulerAngles(l.cameraEuler);
  auto* camera = object->AddComponent<engine::Camera>();
  camera->SetFieldOfView(l.cameraFieldOfView);
  camera->SetClipPlanes(l.cameraNear, l.cameraFar);
}

void AddGround(engine::World& world, const FieldTestLayout& l) {
  float x0 = l.groundX.x, x1 = l.groundX.y, z0 = l.groundZ.x, z1 = l.groundZ.y;
  engine::GameObject* ground = world.CreateObject("FieldGround");
  // Two triangles that share the diagonal from (x0, z0) to (x1, z1), listed as x, y, z triples at
  // height 0. With the defaults they cover 30 by 50 units.
  ShowLevelGround(*ground, {x0, 0, z0, x0, 0, z1, x1, 0, z1, x0, 0, z0, x1, 0, z1, x1, 0, z0});
}

// The patch as a level file holds one, so it goes the same way into the scene.
void AddPatch(engine::World& world, const FieldTestLayout& l) {
  nlohmann::json points = nlohmann::json::array();
  // The points form one flat list of x, y, z numbers, column by column. The defaults give 14 * 20
  // = 280 points, from (-5.85, -0.55) to (5.85, 16.55) in x and z. The "maxParticles" value below
  // is the same product, so the cap matches the number of points.
  for (int i = 0; i < l.columns; ++i)
    for (int j = 0; j < l.rows; ++j)
      points.insert(points.end(), {l.patchFirst.x + l.spacing * static_cast<float>(i), 0.0f,
                                   l.patchFirst.z + l.spacing * static_cast<float>(j)});
  nlohmann::json patch = {
      {"name", "Wheat_Crop"},
      {"tag", "HayProducingGrass"},
      {"components",
       {{{"type", "CropsIdentifier"}, {"cropType", "Wheat"}},
        {{"type", "ParticleSystem"},
         {"maxParticles", l.columns * l.rows},
         {"mesh", "Stalk"},
         {"color", {0.93, 0.78, 0.3, 1}},
         {"size", 0.36},
         {"collision", {{"enabled", true}, {"radiusScale", 0.3}, {"collidesWith", {"Player"}}}}},
        {{"type", "ParticleSystemGenerator"}, {"points", points}}}}};
  engine::ObjectTemplate::Instantiate(world, engine::JsonField(patch, "field-test patch"));
}

void AddCutter(engine::World& world, const FieldTestLayout& l) {
  engine::GameObject* cutter = world.CreateObject("Cutter");
  // The patch's particles list only "Player" under "collidesWith", so the box goes on the player
  // layer.
  cutter->SetLayer(kPlayerLayer);
  cutter->transform().SetPosition({0.0f, 0.3f, l.cutterStartZ});
  auto* box = cutter->AddComponent<engine::BoxCollider>();
  box->SetSize(l.cutterSize);
  box->SetTrigger(true);
  // The box is 2.4 wide at x = 0, so it spans x from -1.2 to 1.2. That takes in the two columns at
  // -0.45 and 0.45, while the next ones at -1.35 and 1.35 lie just outside. The sweep ends 0.3 +
  // 1.2 = 1.5 seconds after it is set up, with the front edge at z = 12.6, so the rows behind that
  // stay uncut.
  engine::Tween::MoveZ(cutter, l.cutterEndZ, l.cutSeconds).delay(l.cutDelay);
}

void Build(engine::World& world) {
  InstallSceneWiring(world);
  FieldTestLayout l;
  AddCamera(world, l);
  engine::GameObject* sun = world.CreateObject("Sun");
  sun->transform().SetEulerAngles(l.sunEuler);
  sun->AddComponent<engine::Light>()->SetIntensity(l.sunIntensity);
  AddGround(world, l);
  AddPatch(world, l);
  AddCutter(world, l);
  engine::GameObject* harvester = world.CreateObject("Harvester");
  harvester->transform().SetPosition(l.harvesterPosition);
  // The model is read from the game scene's own layout, so a change to the harvester there shows
  // up here as well.
  BuildHarvesterModel(world, *harvester, engine::Resources::Load(kWorldResource)["harvester"]);
}

}  // namespace

void RegisterFieldTestScene(engine::World& world) {
  engine::RegisterEngineComponents();
  RegisterGameComponents();
  world.scenes().Register(FieldTestLayout::kBuildIndex, "FieldTest", {&Build});
}

}  // namespace game

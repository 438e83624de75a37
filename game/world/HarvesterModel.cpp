// Builds the harvester's parts from primitive shapes. Parts that never
// change on their own are merged into one mesh each (one draw per material);
// the parts the upgrades touch stay separate objects.
#include "game/world/HarvesterModel.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/JsonField.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/core/GameManager.h"

namespace game {
namespace {

using engine::GameObject;
using engine::JsonField;
using engine::Mat4;
using engine::MeshPart;
using engine::Vec3;
using MaterialPtr = std::shared_ptr<engine::Material>;
using MeshPtr = std::shared_ptr<engine::Mesh>;
namespace parts = harvester_parts;

// The harvester stands with its origin this high above the ground.
constexpr float kGround = -GameManager::kHarvesterY;
// Turns an upright cylinder onto the X axis (wheels, rods, disks).
const Vec3 kAlongX{0.0f, 0.0f, 90.0f};

struct Look {
  MaterialPtr body, trim, glass, bed, header, metal, tyre, hub, light;
};

// The paint is the harvester's own colour; the rest come with the model.
Look LookOf(const JsonField& harvester, const JsonField& colors) {
  auto paint = [&](const char* name) {
    return std::make_shared<engine::Material>(std::string("Harvester") + name,
                                              colors[name].AsVec4());
  };
  auto body = std::make_shared<engine::Material>("HarvesterBody", harvester["color"].AsVec4());
  return {body,           paint("trim"), paint("glass"), paint("bed"),  paint("header"),
          paint("metal"), paint("tyre"), paint("hub"),   paint("light")};
}

Mat4 Place(const Vec3& position, const Vec3& euler = Vec3(0.0f), const Vec3& scale = Vec3(1.0f)) {
  return glm::translate(Mat4(1.0f), position) * glm::mat4_cast(engine::EulerToQuat(euler)) *
         glm::scale(Mat4(1.0f), scale);
}

MeshPart Box(const Vec3& center, const Vec3& size, int slot) {
  return {engine::MakeBox(size), Place(center), slot};
}

// A cylinder lying along X, centred at `center`.
MeshPart Drum(const Vec3& center, float radius, float length, int slot, int segments = 20) {
  return {engine::MakeCylinder(radius, length, segments), Place(center, kAlongX), slot};
}

GameObject* Child(engine::World& world, const std::string& name, GameObject& parent,
                  const Vec3& position = Vec3(0.0f)) {
  GameObject* go = world.CreateObject(name, &parent.transform());
  go->transform().SetLocalPosition(position);
  return go;
}

void Show(GameObject& go, MeshPtr mesh, std::vector<MaterialPtr> materials) {
  auto* renderer = go.AddComponent<engine::MeshRenderer>();
  renderer->SetMesh(std::move(mesh));
  renderer->SetSharedMaterials(std::move(materials));
}

// Chassis, engine hood, cabin with its windows and roof, exhaust and lamps.
GameObject* BuildBody(engine::World& world, GameObject& root, const JsonField& f,
                      const Look& look) {
  enum { kPaint, kTrim, kGlass, kLight };
  Vec3 chassis = f["chassis"]["center"].AsVec3();
  Vec3 chassisSize = f["chassis"]["size"].AsVec3();
  Vec3 hood = f["hood"]["center"].AsVec3();
  Vec3 hoodSize = f["hood"]["size"].AsVec3();
  Vec3 cab = f["cabin"]["center"].AsVec3();
  Vec3 cabSize = f["cabin"]["size"].AsVec3();
  Vec3 h = cabSize * 0.5f;
  float top = cab.y + h.y;
  float glassY = cab.y + h.y * 0.3f;
  Vec3 front(hood.x, hood.y, hood.z + hoodSize.z * 0.5f);
  std::vector<MeshPart> mesh = {
      Box(chassis, chassisSize, kPaint),
      Box(hood, hoodSize, kPaint),
      Box(cab, cabSize, kPaint),
      // The roof overhangs the cabin a little on every side.
      Box({cab.x, top + 0.04f, cab.z}, {cabSize.x + 0.14f, 0.08f, cabSize.z + 0.16f}, kTrim),
      // Windows sit just proud of the cabin's faces.
      Box({cab.x, glassY, cab.z + h.z + 0.005f}, {cabSize.x - 0.16f, h.y * 0.9f, 0.02f}, kGlass),
      Box({cab.x, glassY, cab.z - h.z - 0.005f}, {cabSize.x - 0.16f, h.y * 0.9f, 0.02f}, kGlass),
      Box({cab.x - h.x - 0.005f, glassY, cab.z}, {0.02f, h.y * 0.9f, cabSize.z - 0.16f}, kGlass),
      Box({cab.x + h.x + 0.005f, glassY, cab.z}, {0.02f, h.y * 0.9f, cabSize.z - 0.16f}, kGlass),
      // Grille and the two lamps on the hood's front face.
      Box(front + Vec3(0.0f, 0.0f, 0.01f), {hoodSize.x * 0.5f, hoodSize.y * 0.6f, 0.02f}, kTrim),
      Box(front + Vec3(-hoodSize.x * 0.38f, 0.05f, 0.015f), {0.14f, 0.1f, 0.03f}, kLight),
      Box(front + Vec3(hoodSize.x * 0.38f, 0.05f, 0.015f), {0.14f, 0.1f, 0.03f}, kLight),
      // The exhaust stands up beside the cabin.
      {engine::MakeCylinder(0.05f, 0.55f, 10),
       Place({cab.x + h.x * 0.75f, top - 0.1f, cab.z - h.z - 0.08f}), kTrim},
  };
  GameObject* body = Child(world, parts::kBody, root);
  Show(*body, engine::CombineMeshes(mesh), {look.body, look.trim, look.glass, look.light});
  return body;
}

// An open box: the floor, four low walls and corner posts. Centred on the
// bed's object, so a scale pop grows it from its middle.
GameObject* BuildStorage(engine::World& world, GameObject& root, const JsonField& f,
                         const Look& look) {
  enum { kWood, kTrim };
  Vec3 size = f["size"].AsVec3();
  float wall = f["wall"].AsFloat();
  Vec3 h = size * 0.5f;
  std::vector<MeshPart> mesh = {
      Box({0.0f, -h.y + wall * 0.5f, 0.0f}, {size.x, wall, size.z}, kWood),
      Box({-h.x + wall * 0.5f, 0.0f, 0.0f}, {wall, size.y, size.z}, kWood),
      Box({h.x - wall * 0.5f, 0.0f, 0.0f}, {wall, size.y, size.z}, kWood),
      Box({0.0f, 0.0f, -h.z + wall * 0.5f}, {size.x, size.y, wall}, kWood),
      Box({0.0f, 0.0f, h.z - wall * 0.5f}, {size.x, size.y, wall}, kWood),
  };
  for (float x : {-h.x, h.x})
    for (float z : {-h.z, h.z})
      mesh.push_back(Box({x, 0.04f, z}, {wall * 1.6f, size.y + 0.08f, wall * 1.6f}, kTrim));
  GameObject* storage = Child(world, parts::kStorage, root, f["center"].AsVec3());
  Show(*storage, engine::CombineMeshes(mesh), {look.bed, look.trim});
  return storage;
}

// The header: a back plate and a floor plate behind and under the reel.
void BuildHeader(engine::World& world, HarvesterModel& m, float radius, float width,
                 const Look& look) {
  GameObject& ww = *m.wheelWidth;
  m.centerMount = Child(world, parts::kCenterMount, ww);
  Show(*m.centerMount,
       engine::CombineMeshes({
           Box({0.0f, 0.05f, -radius - 0.1f}, {width, radius * 2.3f, 0.06f}, 0),
           Box({0.0f, -radius - 0.02f, -0.05f}, {width, 0.05f, radius * 2.1f}, 0),
       }),
       {look.header});
  // Side brackets hold the reel's axle; the end disks shield the ends.
  float bracket = radius + 0.2f;
  MeshPtr arm = engine::MakeBox({0.08f, 0.12f, bracket});
  MeshPtr shield = engine::CombineMeshes({Drum(Vec3(0.0f), radius * 1.18f, 0.05f, 0)});
  float side = width * 0.5f + 0.06f;
  m.leftMount = Child(world, parts::kLeftMount, ww, {-side, 0.0f, -bracket * 0.5f});
  m.rightMount = Child(world, parts::kRightMount, ww, {side, 0.0f, -bracket * 0.5f});
  m.leftDisk = Child(world, parts::kLeftDisk, ww, {-side - 0.05f, 0.0f, 0.0f});
  m.rightDisk = Child(world, parts::kRightDisk, ww, {side + 0.05f, 0.0f, 0.0f});
  for (GameObject* go : {m.leftMount, m.rightMount}) Show(*go, arm, {look.trim});
  for (GameObject* go : {m.leftDisk, m.rightDisk}) Show(*go, shield, {look.header});
}

// Level L has 3 + L blade bars round the reel, each with a row of teeth.
MeshPtr BladeSet(int level, float radius, float width) {
  int bars = 3 + level;
  int teeth = std::max(2, static_cast<int>(width / 0.22f));
  std::vector<MeshPart> mesh;
  MeshPtr bar = engine::MakeBox({width, 0.04f, 0.1f});
  MeshPtr tooth = engine::MakeBox({0.03f, 0.14f, 0.03f});
  for (int b = 0; b < bars; ++b) {
    float degrees = 360.0f * static_cast<float>(b) / static_cast<float>(bars);
    // Rotating about X puts the bar at `radius` round the axle, tangential.
    Mat4 spin = glm::mat4_cast(engine::EulerToQuat({degrees, 0.0f, 0.0f}));
    mesh.push_back({bar, spin * Place({0.0f, radius * 0.88f, 0.0f}), 0});
    for (int t = 0; t < teeth; ++t) {
      float x = -width * 0.5f + width * (static_cast<float>(t) + 0.5f) / static_cast<float>(teeth);
      mesh.push_back({tooth, spin * Place({x, radius * 0.88f + 0.08f, 0.0f}), 0});
    }
  }
  return engine::CombineMeshes(mesh);
}

// Where ring i sits when `shown` rings spread evenly over the reel.
float RingX(int i, int shown, float width) {
  float span = width * 0.9f;
  return -span * 0.5f + span * static_cast<float>(i) / static_cast<float>(shown - 1);
}

void BuildReel(engine::World& world, HarvesterModel& m, float radius, float width,
               const Look& look) {
  m.reel = Child(world, parts::kReel, *m.wheelWidth);
  m.centerRod = Child(world, parts::kCenterRod, *m.reel);
  Show(*m.centerRod, engine::CombineMeshes({Drum(Vec3(0.0f), 0.07f, width + 0.12f, 0, 12)}),
       {look.metal});

  GameObject* rings = Child(world, parts::kRingGroup, *m.reel);
  MeshPtr ring = engine::CombineMeshes(
      {Drum(Vec3(0.0f), radius * 0.8f, 0.04f, 0), Drum(Vec3(0.0f), 0.12f, 0.12f, 0, 10)});
  for (int i = 0; i < parts::kRingCount; ++i) {
    bool shown = i < parts::kRingsAtLevelZero;
    float x =
        shown ? RingX(i, parts::kRingsAtLevelZero, width) : RingX(i, parts::kRingCount, width);
    GameObject* go = Child(world, "Ring_" + std::to_string(i), *rings, {x, 0.0f, 0.0f});
    Show(*go, ring, {look.trim});
    go->SetActive(shown);
    m.rings.push_back(go);
  }

  GameObject* blades = Child(world, parts::kBladeGroup, *m.reel);
  for (int level = 0; level < parts::kLevels; ++level) {
    GameObject* go = Child(world, "BladeLevel_" + std::to_string(level), *blades);
    Show(*go, BladeSet(level, radius, width), {look.metal});
    go->SetActive(level == 0);
    m.bladeLevels.push_back(go);
  }
}

void BuildCutter(engine::World& world, GameObject& root, HarvesterModel& m, const JsonField& f,
                 const Look& look) {
  float radius = f["radius"].AsFloat();
  float width = f["width"].AsFloat();
  m.widestCutterScale = f["widestScale"].AsFloat();
  if (!(m.widestCutterScale >= 1.0f)) f["widestScale"].Fail("expected a scale of 1 or more");
  m.cutterHead = Child(world, parts::kCutterHead, root, f["position"].AsVec3());
  m.wheelWidth = Child(world, parts::kWheelWidth, *m.cutterHead);
  BuildHeader(world, m, radius, width, look);
  BuildReel(world, m, radius, width, look);
}

// Each truck-speed level has its own set of four wheels, a little bigger
// each level, always standing on the ground.
void BuildWheels(engine::World& world, GameObject& root, HarvesterModel& m, const JsonField& f,
                 const Look& look) {
  float radius = f["radius"].AsFloat();
  float width = f["width"].AsFloat();
  float track = f["track"].AsFloat();
  float growth = f["growthPerLevel"].AsFloat();
  const float axles[] = {f["front"].AsFloat(), f["rear"].AsFloat()};
  GameObject* wheels = Child(world, parts::kWheels, root);
  for (int level = 0; level < parts::kLevels; ++level) {
    float k = 1.0f + growth * static_cast<float>(level);
    float r = radius * k;
    MeshPtr wheel = engine::CombineMeshes(
        {Drum(Vec3(0.0f), r, width * k, 0), Drum(Vec3(0.0f), r * 0.55f, width * k + 0.02f, 1)});
    GameObject* set = Child(world, "WheelLevel_" + std::to_string(level), *wheels);
    for (int w = 0; w < 4; ++w) {
      float x = (w % 2 == 0 ? -1.0f : 1.0f) * (track + width * (k - 1.0f) * 0.5f);
      Vec3 at(x, kGround + r, axles[w / 2]);
      Show(*Child(world, parts::kWheelNames[w], *set, at), wheel, {look.tyre, look.hub});
    }
    set->SetActive(level == 0);
    m.wheelLevels.push_back(set);
  }
}

}  // namespace

HarvesterModel BuildHarvesterModel(engine::World& world, GameObject& harvester,
                                   const JsonField& entry) {
  JsonField f = entry["model"];
  Look look = LookOf(entry, f["colors"]);
  HarvesterModel m;
  m.body = BuildBody(world, harvester, f, look);
  m.storage = BuildStorage(world, harvester, f["storage"], look);
  m.hayStorePos = Child(world, parts::kHayStorePos, harvester, f["hayStorePos"].AsVec3());
  m.haySpawnPos = Child(world, parts::kHaySpawnPos, harvester, f["haySpawnPos"].AsVec3());
  BuildCutter(world, harvester, m, f["cutter"], look);
  BuildWheels(world, harvester, m, f["wheels"], look);
  return m;
}

}  // namespace game

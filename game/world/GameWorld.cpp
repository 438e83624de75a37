// The 3D part of the game scene and its managers.
#include "game/world/GameWorld.h"

#include <memory>
#include <vector>

#include "engine/core/JsonField.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Layers.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/audio/GameAudio.h"
#include "game/core/GameManager.h"
#include "game/core/LevelController.h"
#include "game/core/NextLevelDetection.h"
#include "game/core/PlayAreaWalls.h"
#include "game/economy/EconomyManager.h"
#include "game/economy/EconomySetup.h"
#include "game/hub/UIManager.h"
#include "game/mastery/MasteryManager.h"
#include "game/offers/IAPManager.h"
#include "game/offers/OfferScreenOpener.h"
#include "game/powerups/PowerUpManager.h"
#include "game/services/ExperimentsSetup.h"
#include "game/services/LocalAnalyticsService.h"
#include "game/tutorial/FTUEManager.h"
#include "game/ui/upgrade/UpgradeScreenOpener.h"
#include "game/visual/ConfettiBurst.h"
#include "game/visual/WaterController.h"
#include "game/world/CartRig.h"
#include "game/world/CutterRig.h"
#include "game/world/DeviceRig.h"
#include "game/world/FactoryAreaStager.h"
#include "game/world/FactoryRig.h"
#include "game/world/GameWorldAds.h"
#include "game/world/GameWorldUi.h"
#include "game/world/GemRig.h"
#include "game/world/GuideRig.h"
#include "game/ui/powerups/PowerUpSceneOpener.h"
#include "game/world/PowerUpRig.h"
#include "game/world/HarvesterModel.h"
#include "game/world/HarvesterRig.h"
#include "game/world/HudRig.h"
#include "game/world/OfferRig.h"
#include "game/world/PlatformWalkableArea.h"
#include "game/world/SceneLook.h"
#include "game/world/SceneWiring.h"
#include "game/world/ShopRig.h"
#include "game/world/SignRig.h"
#include "game/world/StationModels.h"
#include "game/world/UpgradeRig.h"
#include "game/world/WorkerRig.h"

namespace game {
namespace {

using engine::GameObject;
using engine::JsonField;
using engine::Vec3;

// Each call makes a new material, so changing one object's look leaves the others alone. A missing
// "color" gives a mid grey, and a missing "surface" keeps the material's own default.
std::shared_ptr<engine::Material> MaterialOf(const JsonField& f, const std::string& name) {
  auto material = std::make_shared<engine::Material>(
      name, f.Vector4("color", engine::Vec4(0.7f, 0.7f, 0.7f, 1.0f)));
  if (f.Has("surface")) material->SetSurface(ReadSurface(f["surface"]));
  return material;
}

// A box with a look and a solid or trigger collider, centred at "center".
GameObject* Block(engine::World& world, const std::string& name, const JsonField& f, bool visible,
                  bool trigger, engine::Transform* parent = nullptr) {
  GameObject* go = world.CreateObject(name, parent);
  // Layout entries may give the place as "center" or as "position"; "center" wins when both are
  // there.
  go->transform().SetPosition(f.Has("center") ? f["center"].AsVec3() : f["position"].AsVec3());
  // The one size goes to both the collider and the mesh, so what is seen and what is touched have
  // the same extent without scaling the object.
  Vec3 size = f["size"].AsVec3();
  auto* collider = go->AddComponent<engine::BoxCollider>();
  collider->SetSize(size);
  collider->SetTrigger(trigger);
  if (visible) go->AddComponent<engine::MeshRenderer>(engine::MakeBox(size), MaterialOf(f, name));
  return go;
}

// The platform and its stations, the link to the field slot and the factory
// area; `grounds` gets what the harvester drives on.
// A station's pad with the model of what it is standing on it.
GameObject* Station(engine::World& world, const std::string& name, const JsonField& f, bool trigger,
                    engine::Transform* parent = nullptr) {
  // The pad is always visible; `trigger` decides whether it can be driven through or is solid. The
  // grey fallback below repeats the one in MaterialOf, so pad and model agree when no colour is
  // given.
  GameObject* station = Block(world, name, f, true, trigger, parent);
  BuildStationModel(world, *station, name, f["size"].AsVec3(),
                    f.Vector4("color", engine::Vec4(0.7f, 0.7f, 0.7f, 1.0f)));
  return station;
}

// Fills `grounds` with four solid pieces in this order: the deck, the ground, the factory area and
// the link to it. BuildPlayArea later derives the walls from that list, so a new drivable piece
// has to be added to it as well. The stations are triggers and stay out of it. `factoryArea` is an
// output for the caller, which needs it for the signs.
GameObject* BuildPlatform(engine::World& world, const JsonField& layout,
                          std::vector<const GameObject*>& grounds, GameObject*& factoryArea) {
  GameObject* platform = world.CreateObject("Platform");
  grounds.push_back(
      Block(world, "PlatformDeck", layout["platform"], true, false, &platform->transform()));
  JsonField stations = layout["stations"];
  for (size_t i = 0; i < stations.size(); ++i) {
    JsonField s = stations[i];
    // Stations become direct children of the platform under their layout names. BuildTutorial
    // finds them by those names, and BuildGameWorld goes through the children to collect what may
    // carry a sign.
    GameObject* station = Station(world, s["name"].AsString(), s, true, &platform->transform());
    station->SetTag(s["tag"].AsString());
  }
  grounds.push_back(Block(world, "Ground", layout["ground"], true, false));
  // Unlike the stations on the platform this one is solid, since the harvester drives on it, and
  // it has no parent.
  GameObject* factories = Station(world, "FactoryArea", layout["factoryArea"], false);
  factoryArea = factories;
  grounds.push_back(factories);
  grounds.push_back(
      Block(world, "FactoryLink", layout["factoryLink"], true, false, &factories->transform()));
  return platform;
}

// Zone entries are invisible trigger boxes. The tag from the layout serves as the object's name
// too.
void BuildVolumes(engine::World& world, const JsonField& layout) {
  JsonField entries = layout["entries"];
  for (size_t i = 0; i < entries.size(); ++i) {
    std::string tag = entries[i]["tag"].AsString();
    Block(world, tag, entries[i], false, true)->SetTag(tag);
  }
}

// Fields left out of the layout keep the defaults of WallSettings.
WallSettings ReadWallSettings(const JsonField& f) {
  WallSettings w;
  w.thickness = f.Float("thickness", w.thickness);
  w.height = f.Float("height", w.height);
  w.depth = f.Float("depth", w.depth);
  // The comparisons are negated so that a NaN is refused too: `NaN > 0` is false, and the `!`
  // turns that into a failure. A depth of exactly 0 is accepted, while thickness and height must
  // be above it.
  if (!(w.thickness > 0.0f) || !(w.height > 0.0f) || !(w.depth >= 0.0f))
    f.Fail("walls need a positive thickness and height");
  return w;
}

// Walls around the platform, the link to the field slot and the factory
// area, open toward the slot; each level brings its own walls, open toward
// this ground.
void BuildPlayArea(engine::World& world, const JsonField& layout,
                   const std::vector<const GameObject*>& grounds, LevelController& levels) {
  JsonField area = layout["playArea"];
  std::vector<GroundPiece> own = GroundPiecesOf(grounds);
  std::vector<GroundPiece> gates;
  JsonField openings = area["fieldGates"];
  // Turns each opening from a centre and a full size into a rectangle in x and z plus the height
  // of its top. A centre of (0, 0, 10) with a size of (4, 2, 6) gives x from -2 to 2, z from 7 to
  // 13 and a top at 1.
  for (size_t i = 0; i < openings.size(); ++i) {
    engine::Vec3 c = openings[i]["center"].AsVec3();
    engine::Vec3 half = openings[i]["size"].AsVec3() * 0.5f;
    gates.push_back({{c.x - half.x, c.z - half.z}, {c.x + half.x, c.z + half.z}, c.y + half.y});
  }
  // The level controller gets the same wall settings and ground pieces that are used here, so that
  // the walls of a level can match these and leave the side toward this ground open.
  levels.wallSettings = ReadWallSettings(area["walls"]);
  levels.surroundings = own;
  // The walls are worked out once and used twice, for the wall objects and for the walkable area,
  // so both follow the same outline and the same gates.
  std::vector<WallBox> walls = WallsAround(own, gates, levels.wallSettings);
  BuildWalls(world, walls);
  BuildPlatformWalkableArea(world, grounds, walls, gates);
}

GameObject* BuildNextLevelSpot(engine::World& world, const JsonField& layout) {
  JsonField f = layout["nextLevelSpot"];
  GameObject* spot = Station(world, "NextLevelSpot", f, true);
  auto* detection = spot->AddComponent<NextLevelDetection>();
  std::string layer = f["layer"].AsString();
  // The layout names the layer, and a negative index means that no such layer is registered.
  // Checking it here reports the exact field and keeps a negative index away from MaskOf. The
  // layers must therefore be registered before the scene is built.
  int index = engine::Layers::NameToLayer(layer);
  if (index < 0) f["layer"].Fail("no layer named '" + layer + "'");
  detection->layerMask = engine::Layers::MaskOf(index);
  return spot;
}

// The water surface, lighter in play and darker while on the platform.
WaterController* BuildWater(engine::World& world, const JsonField& layout) {
  JsonField water = layout["water"];
  GameObject* surface = world.CreateObject("Water");
  surface->transform().SetPosition(water["center"].AsVec3());
  JsonField size = water["size"];
  // This material is shared by the renderer and the controller, so the water starts out light. The
  // dark one is only held by the controller until it is needed. Both are set to the water surface,
  // so the two differ in colour and not in kind.
  std::shared_ptr<engine::Material> light = MaterialOf(water, "Water");
  light->SetSurface(engine::Surface::Water);
  surface->AddComponent<engine::MeshRenderer>(
      engine::MakePlane({size[0].AsFloat(), size[1].AsFloat()}), light);
  auto* shading = surface->AddComponent<WaterController>();
  shading->waterTextureLight = light;
  shading->waterTextureDark =
      std::make_shared<engine::Material>("WaterDark", water["darkColor"].AsVec4());
  shading->waterTextureDark->SetSurface(engine::Surface::Water);
  return shading;
}

GameObject* BuildScenery(engine::World& world, const JsonField& layout, const Vec3& start) {
  GameObject* sun = world.CreateObject("Directional Light");
  sun->transform().SetEulerAngles(layout["light"]["euler"].AsVec3());
  sun->AddComponent<engine::Light>()->SetIntensity(layout["light"]["intensity"].AsFloat());
  // These settings belong to the render system and not to an object of this scene. The clear
  // colour is set on each build, but without an "environment" block the values already in place
  // stay as they are.
  engine::RenderSettings& look = world.system<engine::RenderSystem>().settings();
  look.clearColor = layout["sky"].AsVec4();
  if (layout.Has("environment")) ReadEnvironment(layout["environment"], look.environment);

  JsonField cam = layout["camera"];
  GameObject* camera = world.CreateObject("Main Camera");
  camera->SetTag(engine::Camera::kMainCameraTag);
  // The camera is placed relative to the harvester's start, so moving "harvesterStart" in the
  // layout keeps the opening view the same.
  camera->transform().SetPosition(start + cam["offset"].AsVec3());
  camera->transform().SetEulerAngles(cam["euler"].AsVec3());
  camera->AddComponent<engine::Camera>()->SetFieldOfView(cam["fieldOfView"].AsFloat());
  return camera;
}

// The harvester and its model; the rig adds its body and steering.
GameObject* BuildHarvester(engine::World& world, const JsonField& layout, const Vec3& start) {
  GameObject* harvester = world.CreateObject("Harvester");
  harvester->SetTag("Player");
  harvester->transform().SetPosition(start);
  BuildHarvesterModel(world, *harvester, layout["harvester"]);
  return harvester;
}

void WireWater(WaterController& water, GameManager& gm) {
  // The hooks capture a handle and test it at each call, so a hook that fires after the water has
  // been destroyed does nothing. WireEffects and WireAnalytics do the same with their own objects.
  engine::Handle<WaterController> w = water.handleAs<WaterController>();
  gm.hooks.water.darken = [w] {
    if (w) w->DarkenWaterTexture();
  };
  gm.hooks.water.lighten = [w] {
    if (w) w->LightenWaterTexture();
  };
}

// The level-complete confetti bursts over the harvester.
void WireEffects(engine::World& world, GameManager& gm) {
  auto* confetti = world.CreateObject("Confetti")->AddComponent<ConfettiBurst>();
  // This reads gm.harvester at once, so the harvester must already have been assigned when
  // WireEffects runs.
  confetti->target = gm.harvester;
  engine::Handle<ConfettiBurst> c = confetti->handleAs<ConfettiBurst>();
  gm.hooks.effects.playConfetti = [c] {
    if (c) c->Play();
  };
}

// Creates the analytics manager on top of the world's local service and forwards the game
// manager's analytics hooks to it. The manager is returned so that BuildManagers can put it with
// the others in SceneManagers.
AnalyticsManager* WireAnalytics(engine::World& world, GameManager& gm) {
  auto* analytics = world.CreateObject("AnalyticsManager")
                        ->AddComponent<AnalyticsManager>(world.system<LocalAnalyticsService>());
  engine::Handle<AnalyticsManager> a = analytics->handleAs<AnalyticsManager>();
  GameManagerHooks::Analytics& hooks = gm.hooks.analytics;
  hooks.logLevelCompleteWithRefuel = [a] {
    if (a) a->LogLevelCompleteWithRefuel();
  };
  hooks.logLevelCompleteWithoutRefuel = [a] {
    if (a) a->LogLevelCompleteWithoutRefuel();
  };
  hooks.logFactoryFullPopupStarted = [a](const std::string& source) {
    if (a) a->LogFactoryFullPopupStarted(source);
  };
  hooks.logEnteredLockedBuilding = [a](GameEnums::AnalyticsBuildingType b) {
    if (a) a->LogEnteredLockedBuilding(b);
  };
  hooks.logSecondarySellingEntered = [a] {
    if (a) a->LogSecondarySellingEntered();
  };
  return analytics;
}

// The tutorial's arrow points at the selling point, the upgrade station and
// the next-level spot, in that order of steps.
FTUEManager* BuildTutorial(engine::World& world, GameObject& platform, GameObject& nextLevelSpot) {
  auto* ftue = world.CreateObject("FTUEManager")->AddComponent<FTUEManager>();
  world.CreateObject("SessionTimer")->AddComponent<SessionTimer>();
  // Looks among the platform's children for a station by its layout name and gives null when there
  // is none. Renaming "SellingPoint" or "UpgradeStation" in the layout would therefore leave that
  // tutorial step without a target. It also means that the platform has to be built first.
  auto station = [&](const char* name) {
    engine::Transform* t = platform.transform().Find(name);
    return t ? &t->gameObject() : nullptr;
  };
  ftue->shop = station("SellingPoint");
  ftue->upgradeShop = station("UpgradeStation");
  ftue->map = &nextLevelSpot;
  return ftue;
}

// Creates the managers in a fixed order and fills `managers` and `devices` for the caller. Later
// builders receive them from there, so a new manager that they need should be stored here too.
GameManager* BuildManagers(engine::World& world, const JsonField& layout,
                           const GameSettings& settings, SceneManagers& managers,
                           DeviceServicesRig& devices) {
  // The experiments come first and are up at once, with the saved selectors
  // and the remote values: the economy takes its prices from them when it
  // wakes.
  CreateAbTestingManager(world, settings.remoteConfigFile, settings.remoteConfigDelaySeconds);
  managers.economy = CreateEconomyManager(world);
  managers.ui = world.CreateObject("UIManager")->AddComponent<UIManager>();
  managers.iap = IAPManager::Create(world);
  managers.powerUps = world.CreateObject("PowerUpManager")->AddComponent<PowerUpManager>();
  managers.mastery = world.CreateObject("MasteryManager")->AddComponent<MasteryManager>();
  // The economy manager may be null, and mastery is then left without one. Because of this link
  // the economy has to be created before mastery.
  if (managers.economy)
    managers.mastery->economyManager = managers.economy->handleAs<EconomyManager>();
  world.CreateObject("ExtraSellManager")->AddComponent<ExtraSellManager>();
  // This manager comes from a template in the layout, so the game's component types must be
  // registered by now; RegisterGameScenes does that before it registers the scene.
  engine::ObjectTemplate::Instantiate(world, layout["vegetableManager"]);
  // The controller exists and has its progressions before the game manager is handed to anyone.
  // BuildGameWorld fetches it back through GetLevelController to give it the walls.
  auto* controller = world.CreateObject("LevelController")->AddComponent<LevelController>();
  controller->progressions = LoadProgressionLevels();
  devices = CreateDeviceServices(world);
  auto* gm = world.CreateObject("GameManager")->AddComponent<GameManager>();
  gm->levelController = controller;
  managers.analytics = WireAnalytics(world, *gm);
  return gm;
}

}  // namespace

// Builds the scene in order of dependency: managers, then ground and stations, then scenery and
// the harvester, then the canvas, and last the rigs that join these together. Many steps read what
// an earlier one stored in `gm` or `managers`, so check both before moving a call.
GameManager* BuildGameWorld(engine::World& world, const GameSettings& settings) {
  // Every component built from here on is handed its managers as it joins.
  InstallSceneWiring(world);
  // The layout is loaded once here and handed down, so the builders that take it work from the
  // same data.
  JsonField layout = engine::Resources::Load(kWorldResource);
  Vec3 start = layout["harvesterStart"].AsVec3();
  SceneManagers managers;
  DeviceServicesRig devices;
  GameManager* gm = BuildManagers(world, layout, settings, managers, devices);
  // Ads complete the set in `managers`, ahead of the gems, offers, power-ups and workers, which
  // are all given that set.
  managers.ads = CreateAds(world, settings);
  std::vector<const GameObject*> grounds;
  GameObject* factoryArea = nullptr;
  // Fills `grounds` and `factoryArea`, which the play area and the signs use further down.
  GameObject* platform = BuildPlatform(world, layout, grounds, factoryArea);
  BuildSkinShop(world, layout, *platform);
  BuildVolumes(world, layout);
  BuildPlayArea(world, layout, grounds, *gm->GetLevelController());
  GameObject* spot = BuildNextLevelSpot(world, layout);
  FTUEManager* ftue = BuildTutorial(world, *platform, *spot);
  GameObject* camera = BuildScenery(world, layout, start);
  world.CreateObject("GameAudio")->AddComponent<GameAudio>();
  WireWater(*BuildWater(world, layout), *gm);
  // This must come before WireEffects, which copies the harvester as the confetti's target.
  gm->harvester = BuildHarvester(world, layout, start);
  // Returns the node that holds the station signs and not the canvas root; the root is fetched
  // separately below.
  GameObject* signs = BuildGameCanvas(world, layout, *gm);
  // What can carry a sign is the next-level spot, the factory area and each direct child of the
  // platform, which includes the deck as well as the stations. The trailing underscore is there
  // because `signed` is a C++ keyword.
  std::vector<GameObject*> signed_ = {spot, factoryArea};
  for (engine::Transform* child : platform->transform().children())
    signed_.push_back(&child->gameObject());
  BuildStationSigns(world, layout["signs"], *signs, signed_);
  WireEffects(world, *gm);
  // Finds the canvas root as the parent of the gameplay panel. This holds only while
  // BuildGameCanvas puts that panel directly under the root; an extra node between them would make
  // the later screens hang from the wrong parent.
  GameObject& canvas = gm->GetGameplayPanel()->transform().parent()->gameObject();
  BuildGems(world, layout, canvas, *gm, managers);
  BuildOffers(world, layout, canvas, *gm, managers);
  AttachSteering(world, layout, *gm, *camera);
  AttachCart(world, layout, *gm);
  // AttachCutter may return null. The HUD and gem links are then skipped, and BuildWorkers is
  // passed the null pointer.
  GrassCutter* cutter = AttachCutter(world, layout, *gm);
  if (cutter) {
    ConnectCutterToHud(*cutter, *gm);
    ConnectCutterToGems(*cutter, *gm);
  }
  AttachUpgrades(world, *gm);
  BuildPowerUps(world, layout, canvas, *gm, managers);
  BuildWorkers(world, layout, *gm, cutter, *camera, canvas, managers);
  // The launcher's option is applied after BuildWorkers, so that what it opens has been built.
  if (settings.openWorkerShop) OpenWorkerShopAtStart(world, *gm);
  BuildFactories(world, *gm, canvas, camera->GetComponent<engine::Camera>());
  if (settings.stageFactoryArea)
    world.CreateObject("FactoryAreaStager")->AddComponent<FactoryAreaStager>();
  BuildGuides(world, layout, *gm, *managers.ui, ftue);
  // The device services were created early, in BuildManagers, but are connected only now that the
  // game manager has its harvester and panels.
  WireDeviceServices(world, *gm, *managers.ui, devices);
  // The openers chosen in the settings are added last, when the screens and managers they work
  // with are in place. Each is an object of its own and is left out when its setting is off.
  if (!settings.openOfferScreen.empty())
    world.CreateObject("OfferScreenOpener")
        ->AddComponent<OfferScreenOpener>(settings.openOfferScreen)
        ->gameManager = gm;
  if (settings.openPowerUps)
    world.CreateObject("PowerUpSceneOpener")->AddComponent<PowerUpSceneOpener>()->gameManager = gm;
  if (settings.openUpgradeScreen)
    world.CreateObject("UpgradeScreenOpener")->AddComponent<UpgradeScreenOpener>();
  return gm;
}

}  // namespace game

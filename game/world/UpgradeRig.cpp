/*
 * Fits the upgrade components to a harvester that already stands in the scene and fills their
 * fields from a settings tree. AttachUpgrades creates the manager object, then the cutter and
 * truck steps put their components into one array of six slots indexed by UpgradeType. Last, the
 * slots are copied into the rows of the upgrade panel. A slot stays null when the model lacks its
 * part, so the array tells the panel what was really built. The harvester and the panel must be
 * known to the game manager before the call, because both are looked up there.
 */
#include "game/world/UpgradeRig.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/JsonField.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/harvester/CapacityMaxUiEffect.h"
#include "game/harvester/EffectEmitter.h"
#include "game/harvester/FullCapacityIndicator.h"
#include "game/harvester/GrassCutter.h"
#include "game/harvester/GrinderTemperatureControlSystem.h"
#include "game/harvester/JoystickMovement.h"
#include "game/harvester/MaxCapacityVisualSystem.h"
#include "game/ui/upgrade/HarvestUpgradePanelUI.h"
#include "game/upgrades/UpgradeManager.h"
#include "game/upgrades/UpgradeRotationSpeed.h"
#include "game/upgrades/UpgradeStar.h"
#include "game/upgrades/UpgradeStorageCapacity.h"
#include "game/upgrades/UpgradeTruckSpeed.h"
#include "game/upgrades/UpgradeWheelSize.h"
#include "game/upgrades/UpgradeWheelTexture.h"
#include "game/upgrades/UpgradeWheelWidth.h"
#include "game/visual/Rotator.h"
#include "game/visual/WheelRotator.h"
#include "game/world/HarvesterModel.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Handle;
using engine::JsonField;
using engine::Vec3;
using engine::Vec4;
using GameEnums::UpgradeType;

namespace parts = harvester_parts;

// The model's part at `path` under the harvester, or null (logged).
GameObject* Part(GameObject& harvester, const std::string& path) {
  // A missing part costs a warning and a null result, so callers have to test the pointer before
  // they use it.
  if (engine::Transform* t = harvester.transform().Find(path)) return &t->gameObject();
  engine::Log::Warn("UpgradeRig: the harvester has no part '", path, "'");
  return nullptr;
}

// Reads a list of numbers whole. The count is a lower bound: with 10 asked for, a list of 12 gives
// 12 entries, while one of 9, or a value that is no array, is reported through Fail.
std::vector<float> Floats(const JsonField& list, size_t count) {
  if (!list.IsArray() || list.size() < count)
    list.Fail("expected " + std::to_string(count) + " numbers");
  std::vector<float> out;
  for (size_t i = 0; i < list.size(); ++i) out.push_back(list[i].AsFloat());
  return out;
}

// The same rule as in Floats, for colours. Callers ask for as many entries as they index: three
// for the cutter looks, one for the grinder's lists.
std::vector<Vec4> Colors(const JsonField& list, size_t atLeast) {
  if (!list.IsArray() || list.size() < atLeast)
    list.Fail("expected at least " + std::to_string(atLeast) + " colours");
  std::vector<Vec4> out;
  for (size_t i = 0; i < list.size(); ++i) out.push_back(list[i].AsVec4());
  return out;
}

// Each line's part takes the line's saved key as its Name.
template <class T>
T* AddPart(GameObject& go, UpgradeType type) {
  // The type chooses the key here and, in the callers, the slot of the items array. Both must name
  // the same upgrade line, or a panel row would show a part that keeps another line's key.
  auto* item = go.AddComponent<T>();
  item->Name = std::string(UpgradeManager::LevelKey(type));
  return item;
}

// Every renderer under `root` draws with `material`, which starts in the
// colour they had.
std::shared_ptr<engine::Material> OwnMaterial(const std::vector<GameObject*>& roots,
                                              const std::string& name) {
  // Stays null until the first renderer turns up, so roots without renderers, or an empty list,
  // give back a null material.
  std::shared_ptr<engine::Material> material;
  for (GameObject* root : roots)
    for (auto* renderer : root->GetComponentsInChildren<engine::MeshRenderer>(true)) {
      // The first renderer found decides the starting colour for the whole group, white if it had
      // no material. Later renderers lose their own colour to it.
      if (!material) {
        const engine::Material* was = renderer->sharedMaterial();
        material = std::make_shared<engine::Material>(name, was ? was->color() : Vec4(1.0f));
      }
      renderer->SetSharedMaterial(material);
    }
  return material;
}

// Borrowed pointers to the cutter's pieces, looked up once and shared by the attach steps. The
// head, width and reel are null when not found. The two lists leave out missing pieces, so an
// index equals the number in a part's name just as long as no earlier piece is missing.
struct Cutter {
  GameObject *head = nullptr, *width = nullptr, *reel = nullptr;
  std::vector<GameObject*> rings, blades;
};

// Walks down the model's nesting: the width node lies under the head, the reel under the width
// node. Without a head the rest cannot exist, so the search ends there and logs one warning in
// place of many.
Cutter FindCutter(GameObject& harvester) {
  Cutter c;
  c.head = Part(harvester, parts::kCutterHead);
  if (!c.head) return c;
  std::string width = std::string(parts::kCutterHead) + "/" + parts::kWheelWidth;
  c.width = Part(harvester, width);
  c.reel = Part(harvester, width + "/" + parts::kReel);
  // Rings and blade sets are searched relative to the reel, so it has to be there before the loops
  // dereference it.
  if (!c.reel) return c;
  for (int i = 0; i < parts::kRingCount; ++i)
    if (GameObject* ring =
            Part(*c.reel, std::string(parts::kRingGroup) + "/Ring_" + std::to_string(i)))
      c.rings.push_back(ring);
  for (int i = 0; i < parts::kLevels; ++i)
    if (GameObject* set =
            Part(*c.reel, std::string(parts::kBladeGroup) + "/BladeLevel_" + std::to_string(i)))
      c.blades.push_back(set);
  return c;
}

// Three sleeves round the reel's axle, one look per harvester tier.
void AddCutterLooks(GameObject& reel, const JsonField& f) {
  // Slot i of textures takes colour i, so the list must be at least as long as that array.
  std::vector<Vec4> colors = Colors(f["colors"], 3);
  // The quarter turn about z is baked into the mesh, so the look objects need no rotation of their
  // own. All sleeves share this mesh and differ by material alone.
  auto sleeve = engine::CombineMeshes(
      {{engine::MakeCylinder(f["radius"].AsFloat(), f["length"].AsFloat(), 14),
        glm::mat4_cast(engine::EulerToQuat({0.0f, 0.0f, 90.0f})), 0}});
  auto* looks = reel.AddComponent<UpgradeWheelTexture>();
  for (size_t i = 0; i < looks->textures.size(); ++i) {
    GameObject* look =
        reel.world().CreateObject("CutterLook_" + std::to_string(i), &reel.transform());
    look->AddComponent<engine::MeshRenderer>(
        sleeve, std::make_shared<engine::Material>("CutterLook", colors[i]));
    // Each sleeve starts hidden, and nothing in this rig shows one.
    look->SetActive(false);
    looks->textures[i] = look;
  }
}

// Needs c.width and c.reel to be set, which AttachCutterParts checks first. The size part may be
// null, and then wheelHead is left as it was.
void AttachWidth(GameObject& harvester, const Cutter& c, const JsonField& f,
                 UpgradeWheelSize* size) {
  auto* w = AddPart<UpgradeWheelWidth>(*c.width, UpgradeType::NumberOfRings);
  if (size) w->wheelHead = &size->gameObject();
  for (GameObject* ring : c.rings) w->stars.push_back(ring);
  GameObject* ww = c.width;
  // A quiet lookup, unlike Part: a missing disk or mount becomes null without a log line.
  auto child = [ww](const char* name) -> GameObject* {
    engine::Transform* t = ww->transform().Find(name);
    return t ? &t->gameObject() : nullptr;
  };
  w->leftDisk = child(parts::kLeftDisk);
  w->rightDisk = child(parts::kRightDisk);
  w->leftMount = child(parts::kLeftMount);
  w->rightMount = child(parts::kRightMount);
  w->centerMount = child(parts::kCenterMount);
  if (engine::Transform* rod = c.reel->transform().Find(parts::kCenterRod))
    w->centerRod = &rod->gameObject();
  // The cutter's trigger reaches as wide as its rings.
  if (GameObject* trigger = Part(harvester, "Cutter"))
    w->wheelCollider = trigger->GetComponent<engine::BoxCollider>();
  w->defaultOffset = f["defaultOffset"].AsFloat();
  // The least lengths differ from table to table: 11 ring offsets, 10 entries for the scales and
  // disc offsets, 5 collider heights. When the settings change, keep each list at least that long.
  w->starOffsetMultiplier = Floats(f["starOffsetMultiplier"], 11);
  w->starsScale = Floats(f["starsScale"], 10);
  w->discOffset = Floats(f["discOffset"], 10);
  w->rodScale = Floats(f["rodScale"], 10);
  w->headMountScale = Floats(f["headMountScale"], 10);
  w->colliderHeight = Floats(f["colliderHeight"], 5);
  w->defaultDiskPosition = f["defaultDiskPosition"].AsFloat();
  w->defaultColliderHeight = f["defaultColliderHeight"].AsFloat();
  w->squishedScale = f["squishedScale"].AsVec3();
}

// The component sits on the harvester's root, while what it colours lies under the reel. It needs
// c.head for the sparks, so the caller's check has to come first.
void AttachGrinder(GameObject& harvester, const Cutter& c, const JsonField& f) {
  auto* grinder = harvester.AddComponent<GrinderTemperatureControlSystem>();
  // One material for all rings and another for all blades means that one colour change reaches the
  // whole group. Other objects that drew with the old materials are not touched.
  grinder->grinderMaterial = OwnMaterial(c.rings, "Grinder");
  grinder->bladeMaterial = OwnMaterial(c.blades, "Blades");
  grinder->grinderColors = Colors(f["grinderColors"], 1);
  grinder->bladeColors = Colors(f["bladeColors"], 1);
  grinder->hotGrinderColor = f["hotGrinderColor"].AsVec4();
  grinder->semiHotGrinderColor = f["semiHotGrinderColor"].AsVec4();
  grinder->transitionSpeed = f["transitionSpeed"].AsFloat();
  grinder->speedThresholdToStartEffect = f["speedThresholdToStartEffect"].AsFloat();
  grinder->pingPongSpeed = f["pingPongSpeed"].AsFloat();
  // The trigger object is a child named Cutter, apart from the model's cutter head. AttachWidth
  // takes its box collider from the same object.
  if (GameObject* trigger = Part(harvester, "Cutter"))
    grinder->cutter = trigger->GetComponent<GrassCutter>();
  JsonField e = f["hotEffect"];
  // As a child of the head the emitter moves with it. The object is filled in and then left
  // inactive, and the grinder component gets the pointer.
  GameObject* hot = harvester.world().CreateObject("HotSparks", &c.head->transform());
  auto* sparks = hot->AddComponent<EffectEmitter>();
  sparks->mesh = engine::MakeBox();
  sparks->material = std::make_shared<engine::Material>("HotSparks", e["color"].AsVec4());
  sparks->size = e["size"].AsFloat();
  sparks->rate = e["rate"].AsFloat();
  sparks->lifetime = e["lifetime"].AsFloat();
  sparks->spread = e["spread"].AsFloat();
  sparks->looping = true;
  hot->SetActive(false);
  grinder->hotParticleEffect = hot;
}

// Cutter spin, head size, blades, rings, the tier looks and the grinder.
void AttachCutterParts(GameObject& harvester, const JsonField& s, UpgradeableItem* items[]) {
  Cutter c = FindCutter(harvester);
  // All or nothing for the cutter: without the head, width or reel no component is added and its
  // four slots stay null. Missing rings or blade sets do not stop the work, they just make the
  // lists shorter.
  if (!c.head || !c.width || !c.reel) return;
  JsonField spin = s["rotationSpeed"];
  // The rotator has to exist before the speed part, which keeps a pointer to it. Both live on the
  // reel.
  auto* rotator = c.reel->AddComponent<WheelRotator>();
  rotator->axis = spin["axis"].AsVec3();
  auto* speed = AddPart<UpgradeRotationSpeed>(*c.reel, UpgradeType::RotationSpeed);
  speed->wheelRotator = rotator;
  speed->totalSpeedIncrease = spin["totalSpeedIncrease"].AsInt();
  speed->speedIncreasePercentageLevelOne = spin["speedIncreasePercentageLevelOne"].AsFloat();
  // Made before AttachWidth runs, since the width part takes this component's object as its
  // wheelHead.
  auto* size = AddPart<UpgradeWheelSize>(*c.head, UpgradeType::WheelSize);
  size->scaleIncreasePerLevel = s["wheelSize"]["scaleIncreasePerLevel"].AsFloat();
  auto* star = AddPart<UpgradeStar>(*c.reel, UpgradeType::NumberOfBlades);
  for (GameObject* set : c.blades) star->starUpgrades.push_back(set);
  AttachWidth(harvester, c, s["wheelWidth"], size);
  AddCutterLooks(*c.reel, s["cutterLooks"]);
  AttachGrinder(harvester, c, s["grinder"]);
  items[static_cast<int>(UpgradeType::RotationSpeed)] = speed;
  items[static_cast<int>(UpgradeType::WheelSize)] = size;
  items[static_cast<int>(UpgradeType::NumberOfBlades)] = star;
  // AttachWidth returns nothing, so its component is fetched back from the object it was added to.
  items[static_cast<int>(UpgradeType::NumberOfRings)] = c.width->GetComponent<UpgradeWheelWidth>();
}

// Storage box, wheel sets and the tyres' spin while driving.
void AttachTruckParts(GameObject& harvester, const JsonField& s, UpgradeableItem* items[]) {
  // Storage and wheels do not depend on each other: a model without a storage box still gets its
  // wheel sets.
  if (GameObject* storage = Part(harvester, parts::kStorage)) {
    auto* box = AddPart<UpgradeStorageCapacity>(*storage, UpgradeType::StorageCapacity);
    box->currentCapacityActive = storage;
    items[static_cast<int>(UpgradeType::StorageCapacity)] = box;
  }
  GameObject* wheels = Part(harvester, parts::kWheels);
  if (!wheels) return;
  auto* sets = AddPart<UpgradeTruckSpeed>(*wheels, UpgradeType::TruckSpeed);
  items[static_cast<int>(UpgradeType::TruckSpeed)] = sets;
  JsonField tyres = s["tyres"];
  // Looked up once for all tyres. It is null when the harvester has no JoystickMovement, and every
  // Rotator is then handed that null.
  auto* steering = harvester.GetComponent<JoystickMovement>();
  for (int level = 0; level < parts::kLevels; ++level) {
    GameObject* set = Part(*wheels, "WheelLevel_" + std::to_string(level));
    // A missing set is skipped, and later sets move down one place in wheelUpgrades.
    if (!set) continue;
    sets->wheelUpgrades.push_back(set);
    for (const char* name : parts::kWheelNames)
      if (GameObject* tyre = Part(*set, name)) {
        auto* spin = tyre->AddComponent<Rotator>();
        spin->speed = tyres["speed"].AsFloat();
        spin->axis = tyres["axis"].AsVec3();
        spin->joystickMovement = steering;
      }
  }
}

// Three separate signals of a full cart: the glow, the cube and the throbbing bar. They need the
// harvester's root but none of its model parts, so they are attached even to a harvester without a
// model.
void AttachCapacityFeedback(GameObject& harvester, const JsonField& f, const JsonField& bar,
                            GameManager& gm) {
  JsonField glow = f["glow"];
  auto* visuals = harvester.AddComponent<MaxCapacityVisualSystem>();
  visuals->glowSpeed = glow["speed"].AsFloat();
  visuals->glowMin = glow["min"].AsVec4();
  visuals->glowMax = glow["max"].AsVec4();
  visuals->glowNormal = glow["normal"].AsVec4();

  JsonField c = f["cube"];
  GameObject* cube = harvester.world().CreateObject("FullCapacityCube", &harvester.transform());
  cube->transform().SetLocalPosition(c["offset"].AsVec3());
  auto material = std::make_shared<engine::Material>("FullCapacityCube", c["color"].AsVec4());
  // The indicator works between two alpha bounds, and alpha has no visible effect on a material
  // that does not blend.
  material->SetBlendMode(engine::BlendMode::AlphaBlend);
  cube->AddComponent<engine::MeshRenderer>(engine::MakeBox(Vec3(c["size"].AsFloat())), material);
  auto* indicator = harvester.AddComponent<FullCapacityIndicator>();
  indicator->fullCapacityCube = cube;
  indicator->upperBoundAlpha = f["upperBoundAlpha"].AsFloat();
  indicator->lowerBoundAlpha = f["lowerBoundAlpha"].AsFloat();
  indicator->changeInOpacityPerFrame = f["changeInOpacityPerFrame"].AsFloat();
  cube->SetActive(false);

  // Without a capacity bar just the throb is left out. A bar without a child named Fill still gets
  // the effect, but its capSlider is not set.
  if (engine::RectTransform* capacity = gm.capacityBar.get()) {
    auto* throb = capacity->gameObject().AddComponent<CapacityMaxUiEffect>();
    throb->speed = bar["speed"].AsFloat();
    if (engine::Transform* fill = capacity->transform().Find("Fill"))
      throb->capSlider = fill->gameObject().GetComponent<engine::Image>();
  }
}

// The screen's rows show the levels the parts keep.
void HandRowsTheirParts(GameManager& gm, UpgradeableItem* items[]) {
  // Rows are matched by their type, not by their order in the panel. A row whose part was not
  // built receives null, replacing whatever it held.
  GameObject* screen = gm.harvestUpgradePanelUI.get();
  auto* panel = screen ? screen->GetComponent<HarvestUpgradePanelUI>() : nullptr;
  if (!panel) return;
  for (UpgradeDataHolder& row : panel->upgradesData)
    row.upgradeableItem = items[static_cast<int>(row.type)];
}

}  // namespace

// Loads the settings resource and passes it on. Callers that already hold a settings tree use the
// other overload.
void AttachUpgrades(engine::World& world, GameManager& gm) {
  AttachUpgrades(world, engine::Resources::Load(kUpgradesResource), gm);
}

void AttachUpgrades(engine::World& world, const JsonField& settings, GameManager& gm) {
  // This test comes before anything is created, so without a harvester the scene stays as it was.
  GameObject* harvester = gm.harvester.get();
  if (!harvester) return;
  // Each scene has its own (one left by the scene before is on its way out).
  world.CreateObject("UpgradeManager")->AddComponent<UpgradeManager>();
  // All six slots start as null. They are indexed by the number behind UpgradeType, so a further
  // upgrade line needs a larger array.
  UpgradeableItem* items[6] = {};
  // The cutter head stands for the whole model: if it is absent the truck parts are not tried
  // either, and one warning replaces one for each part.
  if (harvester->transform().Find(parts::kCutterHead)) {
    AttachCutterParts(*harvester, settings, items);
    AttachTruckParts(*harvester, settings, items);
  } else {
    engine::Log::Warn(
        "UpgradeRig: the harvester has no model parts; upgrades change only its totals");
  }
  AttachCapacityFeedback(*harvester, settings["fullCapacity"], settings["capacityBar"], gm);
  // Has to come last, because it copies the slots the steps above have filled.
  HandRowsTheirParts(gm, items);
}

}  // namespace game

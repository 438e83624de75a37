/*
 * Builds the workers, their building and the tutorial figure from simple meshes and the "workers"
 * section of the layout, then links them to the game manager, cutter and camera. BuildWorkers
 * makes the roster first, then a worker for each slot, the building, the hooks and finally the
 * tutorial figure with the object that introduces it. BuildModel gives field workers and tutorial
 * figure the same body. Links meant to outlast the build are mostly handles, and the hooks test
 * theirs before each use. Workers and tutorial figure start inactive, and whether the worker
 * system is on is asked at each hook call.
 */
#include "game/world/WorkerRig.h"

#include <memory>
#include <string>

#include "engine/core/JsonField.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Animator.h"
#include "engine/scene/Layers.h"
#include "engine/scene/World.h"
#include "game/core/GameManager.h"
#include "game/harvester/CameraManager.h"
#include "game/harvester/CropsIdentifier.h"
#include "game/harvester/FollowCamera.h"
#include "game/harvester/GrassCutter.h"
#include "game/harvester/JoystickMovement.h"
#include "game/services/AbTestingManager.h"
#include "game/hub/UIManager.h"
#include "game/workers/CutterRotator.h"
#include "game/workers/MotionSystem.h"
#include "game/workers/WorkerAbPlatformManager.h"
#include "game/workers/WorkerCutter.h"
#include "game/workers/WorkerManager.h"
#include "game/workers/WorkerNeuralSystem.h"
#include "game/workers/WorkerPose.h"
#include "game/workers/WorkerUpgradeManager.h"
#include "game/workers/WorkerUpgradeSystem.h"

namespace game {
namespace {

using engine::GameObject;
using engine::JsonField;
using engine::Vec3;
using engine::Vec4;
using namespace Worker_AI;

constexpr int kLooks = 7;  // upgrade levels 0..6

// Creates a child placed relative to its parent. Without a mesh it is a bare pivot and the colour
// goes unused. With one it gets a material of its own, so recolouring one part leaves the others
// alone.
GameObject* Part(engine::World& w, const char* name, GameObject& parent, Vec3 at,
                 std::shared_ptr<const engine::Mesh> mesh, const Vec4& color) {
  GameObject* go = w.CreateObject(name, &parent.transform());
  go->transform().SetLocalPosition(at);
  if (mesh)
    go->AddComponent<engine::MeshRenderer>(std::move(mesh),
                                           std::make_shared<engine::Material>(name, color));
  return go;
}

// A limb hangs from its joint, so turning the joint swings it.
GameObject* Limb(engine::World& w, const char* name, GameObject& parent, Vec3 joint, Vec3 size,
                 const Vec4& color) {
  GameObject* pivot = Part(w, name, parent, joint, nullptr, color);
  // The box is lowered by half its height, which puts its top at the joint. A leg 0.55 long hung
  // at height 0.55 has its centre 0.275 below the joint, and its foot just reaches the root's own
  // level.
  Part(w, "Segment", *pivot, {0, -size.y * 0.5f, 0}, engine::MakeBox(size), color);
  return pivot;
}

// The colours read once from the layout and shared by every model that is built.
struct Looks {
  Vec4 body{1.0f};
  std::vector<Vec4> tiers;
  Vec4 Tier(int level) const {
    // Whole-number division gives the levels of one tier the same colour. Tiers beyond the list
    // take its last colour: with two colours, a third tier reuses the second. An empty list gives
    // white and must be caught first, as size() - 1 would wrap round.
    size_t t = static_cast<size_t>(level / WorkerUpgradeSystem::kLevelsPerTier);
    return tiers.empty() ? Vec4(1.0f) : tiers[std::min(t, tiers.size() - 1)];
  }
};

// The model of a worker: legs, arms, body and head, a costume (hat and vest)
// and a blade per upgrade level; the costume's colour marks the tier and its
// size the step within it, the blade grows with every level.
void BuildModel(engine::World& w, GameObject& root, WorkerUpgradeSystem& upgrades,
                const Looks& looks, WorkerPose& pose, GameObject& bladeSpin) {
  const Vec4 trousers(0.25f, 0.28f, 0.35f, 1.0f);
  // The body pivot sits at the height of the hips, 0.55. Torso, head, arms and costumes hang from
  // it and follow when it moves. The legs hang from the root and stay where they are.
  GameObject* body = Part(w, "Body", root, {0, 0.55f, 0}, nullptr, looks.body);
  Part(w, "Torso", *body, {0, 0.32f, 0}, engine::MakeBox({0.42f, 0.45f, 0.26f}), looks.body);
  Part(w, "Head", *body, {0, 0.72f, 0}, engine::MakeSphere(0.17f), looks.body);
  // The pose gets the joints, not the boxes below them, because turning a joint is what swings a
  // limb.
  pose.body = body->handle();
  pose.leftLeg =
      Limb(w, "LeftLeg", root, {-0.11f, 0.55f, 0}, {0.13f, 0.55f, 0.14f}, trousers)->handle();
  pose.rightLeg =
      Limb(w, "RightLeg", root, {0.11f, 0.55f, 0}, {0.13f, 0.55f, 0.14f}, trousers)->handle();
  pose.leftArm =
      Limb(w, "LeftArm", *body, {-0.27f, 0.52f, 0}, {0.1f, 0.42f, 0.1f}, looks.body)->handle();
  pose.rightArm =
      Limb(w, "RightArm", *body, {0.27f, 0.52f, 0}, {0.1f, 0.42f, 0.1f}, looks.body)->handle();
  for (int level = 0; level < kLooks; ++level) {
    const Vec4 c = looks.Tier(level);
    // The remainder is the step within the tier. At step 0 the hat has its plain radius of 0.16;
    // at step 1 the factor is 1.12 and the radius about 0.18. The vest keeps one size.
    const float step =
        1.0f + 0.12f * static_cast<float>(level % WorkerUpgradeSystem::kLevelsPerTier);
    GameObject* costume = Part(w, "Costume", *body, {0, 0, 0}, nullptr, c);
    Part(w, "Vest", *costume, {0, 0.34f, 0}, engine::MakeBox({0.46f, 0.3f, 0.3f}), c);
    Part(w, "Hat", *costume, {0, 0.9f, 0}, engine::MakeCylinder(0.16f * step, 0.12f * step), c);
    // The disc hangs under the spinning object and turns with it. Its radius runs from 0.3 at
    // level 0 to 0.6 at level 6, and the edge bar from 0.7 to 1.3, so the bar stands out 0.05
    // beyond the disc on both sides at every level.
    GameObject* blade = Part(w, "BladeLook", bladeSpin, {0, 0, 0},
                             engine::MakeCylinder(0.3f + 0.05f * static_cast<float>(level), 0.05f),
                             Vec4(0.82f, 0.84f, 0.88f, 1.0f));
    Part(w, "Edge", *blade, {0, 0.03f, 0}, engine::MakeBox({0.7f + 0.1f * level, 0.04f, 0.08f}), c);
    // The position in this list is the level, so costume and blade have to be added together and
    // in level order.
    upgrades.upgradableItems.push_back({costume->handle(), blade->handle()});
  }
}

// Plain pointers for use during the build. BuildWorkers turns them into handles for everything
// that keeps them longer.
struct WorkerParts {
  GameObject* root = nullptr;
  WorkerNeuralSystem* neural = nullptr;
  WorkerUpgradeSystem* upgrades = nullptr;
};

// Ids count from 1, while the layout's lists count from 0: worker 1 uses places[0] and
// followOffsets[0]. Both lists need an entry for every slot of the roster.
WorkerParts BuildWorker(engine::World& w, const JsonField& f, int id, GameManager& gm,
                        GrassCutter* cutter, const Looks& looks) {
  WorkerParts out;
  GameObject* harvester = gm.harvester.get();
  out.root = w.CreateObject("Worker_" + std::to_string(id));
  out.root->transform().SetPosition(f["places"][static_cast<size_t>(id - 1)].AsVec3());
  auto* agent = out.root->AddComponent<engine::NavMeshAgent>();
  agent->SetAcceleration(12.0f);
  agent->SetAngularSpeed(540.0f);
  agent->SetRadius(0.35f);
  auto* animator = out.root->AddComponent<engine::Animator>();
  animator->SetController(std::make_shared<engine::AnimatorController>(
      engine::AnimatorController::FromFlags({"idle", "walk", "run"})));
  auto* motion = out.root->AddComponent<MotionSystem>();
  out.neural = out.root->AddComponent<WorkerNeuralSystem>();
  out.upgrades = out.root->AddComponent<WorkerUpgradeSystem>();
  auto* pose = out.root->AddComponent<WorkerPose>();
  pose->animator = animator->handleAs<engine::Animator>();

  GameObject* blade = w.CreateObject("Blade", &out.root->transform());
  // LetBladesCut adds this layer to the crop pieces' collision mask. On another layer the blade
  // would not be covered by that mask.
  blade->SetLayer(kWorkerLayer);
  blade->transform().SetLocalPosition({0, 0.2f, 0.55f});
  auto* box = blade->AddComponent<engine::BoxCollider>();
  box->SetSize({1.1f, 0.5f, 0.9f});
  box->SetTrigger(true);
  auto* cut = blade->AddComponent<WorkerCutter>();
  // Without a harvester cutter the link stays unset. BuildWorkers logs that once for all workers.
  if (cutter) cut->harvesterCutter = cutter->handleAs<GrassCutter>();
  blade->AddComponent<CutterRotator>()->speed = f.Float("bladeSpin", 540.0f);
  BuildModel(w, *out.root, *out.upgrades, looks, *pose, *blade);

  // The point is a child of the harvester, so it travels along and gives the worker a moving
  // target beside it. Without a harvester it has no parent, and the offset is then measured from
  // the world's origin.
  GameObject* follow = w.CreateObject("WorkerFollowPoint_" + std::to_string(id),
                                      harvester ? &harvester->transform() : nullptr);
  follow->transform().SetLocalPosition(f["followOffsets"][static_cast<size_t>(id - 1)].AsVec3());
  if (harvester) {
    motion->harvester = out.neural->harvester = harvester->handle();
    if (auto* steering = harvester->GetComponent<JoystickMovement>())
      motion->joystickMovement = steering->handleAs<JoystickMovement>();
  }
  // Motion and decisions refer to each other, so both components have to be there before either
  // link is set.
  motion->_neuralSystem = out.neural->handleAs<WorkerNeuralSystem>();
  motion->_navMeshDefaultStoppingDistance = f.Float("stoppingDistance", 1.5f);
  out.neural->_motionSystem = motion->handleAs<MotionSystem>();
  out.neural->workerBasicTarget = follow->handle();
  // The side follows from the id: 1 is right and 2 is left. Any other id would be neither.
  out.neural->isRightWorker = id == 1;
  out.neural->isLeftWorker = id == 2;
  out.upgrades->upgradeWorkerData.id = id;
  out.upgrades->workerNeuralSystem = out.neural->handleAs<WorkerNeuralSystem>();
  gm.OnLevelStarted.Add(out.neural, &WorkerNeuralSystem::Init);
  out.root->SetActive(false);  // the roster lets out the bought ones
  return out;
}

// Returns the root at the building's position and hands the visible box back through mesh, since
// the manager keeps the two apart. The box is raised by half its height to stand on that position.
GameObject* Building(engine::World& w, const JsonField& f, const char* name, const Vec4& color,
                     GameObject*& mesh) {
  GameObject* go = w.CreateObject(name);
  go->transform().SetPosition(f["position"].AsVec3());
  Vec3 size = f["size"].AsVec3();
  mesh = Part(w, "Mesh", *go, {0, size.y * 0.5f, 0}, engine::MakeBox(size), color);
  // The roof is placed from the centre of the box. With a height of 4 it is centred at 2.2 and,
  // being 0.4 thick, starts right at the top edge of 2.0. It juts out 0.2 on each side. Its colour
  // is darkened to 0.8, and the added 0.2 brings an alpha of 1 back to 1.
  Part(w, "Roof", *mesh, {0, size.y * 0.5f + 0.2f, 0},
       engine::MakeBox({size.x + 0.4f, 0.4f, size.z + 0.4f}), color * 0.8f + Vec4(0, 0, 0, 0.2f));
  return go;
}

// The locked and the unlocked building are read from the same layout entry, so they share place
// and size and differ in colour.
WorkerManager* BuildBuilding(engine::World& w, const JsonField& f, GameManager& gm,
                             engine::GameObject& camera) {
  auto* m = w.CreateObject("WorkerManager")->AddComponent<WorkerManager>();
  JsonField b = f["building"];
  GameObject *lockedMesh = nullptr, *unlockedMesh = nullptr;
  m->workerBuildingLocked =
      Building(w, b, "WorkerBuildingLocked", b["lockedColor"].AsVec4(), lockedMesh)->handle();
  m->workerBuildingUnlocked =
      Building(w, b, "WorkerBuildingUnlocked", b["unlockedColor"].AsVec4(), unlockedMesh)->handle();
  m->workerBuildingMeshLocked = lockedMesh->handle();
  m->workerBuildingMeshUnlocked = unlockedMesh->handle();
  JsonField levels = f["unlockWorkersAtLevel"];
  for (size_t i = 0; i < levels.size(); ++i) m->unlockWorkersAtLevel.push_back(levels[i].AsInt());
  JsonField cam = f["unlockCamera"];
  m->unlockCameraData.position = cam["position"].AsVec3();
  m->unlockCameraData.eulerAngles = cam["euler"].AsVec3();
  m->unlockCameraData.FOV = cam["fieldOfView"].AsFloat();
  // The callback keeps a handle instead of a reference, so it can answer 0 once the game manager
  // is gone.
  engine::Handle<GameManager> g = gm.handleAs<GameManager>();
  m->levelNumberExcludingBonus = [g] { return g ? g->LevelNumberExcludingBonus() : 0; };
  // Both camera components are optional, and a missing one leaves its link unset.
  if (auto* follow = camera.GetComponent<FollowCamera>())
    m->followCamera = follow->handleAs<FollowCamera>();
  if (auto* cm = camera.GetComponent<CameraManager>())
    m->cameraManager = cm->handleAs<CameraManager>();
  return m;
}

// Crop pieces collide with the blades' layer as well as the harvester's.
void LetBladesCut(engine::World& w) {
  // Reaches the crop pieces present at the time of the call, which is why it runs at each level
  // start and not once during the build. The bit is added with OR: other layers stay in the mask,
  // and a repeat changes nothing.
  for (CropsIdentifier* id : w.FindObjectsOfType<CropsIdentifier>())
    if (auto* ps = id->gameObject().GetComponent<engine::ParticleSystem>())
      ps->collision().collidesWith |= engine::Layers::MaskOf(kWorkerLayer);
}

// Reads the setting afresh on each call, so the hooks follow a change made after the scene was
// built.
bool WorkersOn() { return AbTestingManager::AbConfig.ab_worker_system != 0; }

// With the worker system off the building never unlocks. On, reaching an
// unlock level brings the camera visit to the building at once: the unlock
// panel has no worker mode yet, and an empty panel would hold the game up.
void WireHooks(GameManager& gm, GrassCutter* cutter, WorkerManager& building,
               WorkerUpgradeManager& roster) {
  engine::Handle<WorkerManager> m = building.handleAs<WorkerManager>();
  engine::Handle<WorkerUpgradeManager> r = roster.handleAs<WorkerUpgradeManager>();
  GameManagerHooks::Workers& hooks = gm.hooks.workers;
  // The answer is false on every path. The visit to the building happens as a side effect, before
  // the caller gets its reply.
  hooks.workerUnlocksAt = [m](int level) {
    if (WorkersOn() && m && m->CheckIfWorkerUnlocked(level)) m->OnUnlockLevelAchieved();
    return false;
  };
  // Hiding is passed on even when the system is off, so a panel that is already open can still be
  // closed. Showing is passed on just when it is on.
  hooks.showWorkerPanel = [m](bool shown) {
    if (m && (WorkersOn() || !shown)) m->ShowWorkerPanel.Raise(shown);
  };
  hooks.resetWorkersToDefaultPositions = [r] {
    if (r) r->ResetWorkersToDefaultPosition();
  };
  hooks.unlockLevelAchieved = [m] {
    if (m && WorkersOn()) m->OnUnlockLevelAchieved();
  };
  if (cutter)
    cutter->hooks.workers.isWorkerUnlocked = [m] {
      return WorkersOn() && m && m->IsWorkerUnlocked();
    };
}

}  // namespace

void BuildWorkers(engine::World& world, const JsonField& layout, GameManager& gm,
                  GrassCutter* cutter, engine::GameObject& camera) {
  // The name is registered once. Building another scene finds it and leaves the layer table alone.
  if (engine::Layers::NameToLayer("Worker") < 0) engine::Layers::Set(kWorkerLayer, "Worker");
  JsonField f = layout["workers"];
  Looks looks;
  looks.body = f["bodyColor"].AsVec4();
  for (size_t i = 0; i < f["tierColors"].size(); ++i)
    looks.tiers.push_back(f["tierColors"][i].AsVec4());
  if (!cutter) engine::Log::Warn("Workers: no harvester cutter; their cuts are not credited");

  // The roster comes before the workers because each of them is given a handle to it.
  auto* roster = world.CreateObject("WorkerRoster")->AddComponent<WorkerUpgradeManager>();
  engine::Handle<WorkerUpgradeManager> r = roster->handleAs<WorkerUpgradeManager>();
  std::vector<GameObject*> workers;
  for (int id = 1; id <= WorkerUpgradeManager::kSlots; ++id) {
    WorkerParts p = BuildWorker(world, f, id, gm, cutter, looks);
    p.neural->roster = r;
    // Workers are added in the order of their ids, so worker id stands at index id - 1 in both
    // roster lists. The position is read before anything could have moved the worker, so it is the
    // place from the layout.
    roster->workers.push_back(p.upgrades->handleAs<WorkerUpgradeSystem>());
    roster->defaultWorkerPositions.push_back(p.root->transform().position());
    workers.push_back(p.root);
  }
  WorkerManager* building = BuildBuilding(world, f, gm, camera);
  WireHooks(gm, cutter, *building, *roster);
  gm.OnLevelStarted.Subscribe([&world] { LetBladesCut(world); });

  // The introductory worker: a model without a mind, standing in the field
  // on the tutorial level, whose touch starts the worker tutorial.
  GameObject* ftue = world.CreateObject("FTUEWorker");
  ftue->SetTag("FTUEWorker");
  ftue->transform().SetPosition(f["tutorialWorker"].AsVec3());
  auto* touch = ftue->AddComponent<engine::BoxCollider>();
  touch->SetSize({1.6f, 2.0f, 1.6f});
  touch->SetTrigger(true);
  {
    auto* look = ftue->AddComponent<WorkerUpgradeSystem>();
    look->upgradeWorkerData.id = 1;
    auto* pose = ftue->AddComponent<WorkerPose>();
    // This blade turns but has neither a collider nor a WorkerCutter, so it is there for show. It
    // also keeps the rotator's default speed instead of the layout's bladeSpin.
    GameObject* blade = world.CreateObject("Blade", &ftue->transform());
    blade->transform().SetLocalPosition({0, 0.2f, 0.55f});
    blade->AddComponent<CutterRotator>();
    BuildModel(world, *ftue, *look, looks, *pose, *blade);
  }
  ftue->SetActive(false);

  auto* intro =
      world.CreateObject("WorkerAbPlatformManager")->AddComponent<WorkerAbPlatformManager>();
  intro->gameManager = gm.handleAs<GameManager>();
  if (UIManager* ui = world.FindObjectOfType<UIManager>())
    intro->uiManager = ui->handleAs<UIManager>();
  // The first entry is worker 1, the one marked as right. This relies on the roster having at
  // least one slot.
  intro->worker = workers.front()->handle();
  intro->FTUEWorker = ftue->handle();
  // The function itself is handed over, not its present answer, so the setting is asked again on
  // each use.
  intro->workersOn = WorkersOn;
  // The list holds the field workers and both buildings. The tutorial figure has its own link
  // above and is not part of it.
  for (GameObject* w : workers) intro->workerRelatedObjects.push_back(w->handle());
  intro->workerRelatedObjects.push_back(building->workerBuildingLocked);
  intro->workerRelatedObjects.push_back(building->workerBuildingUnlocked);
}

}  // namespace game

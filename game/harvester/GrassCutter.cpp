// Cutting, counting and the cutter's station and zone contacts.
#include "game/harvester/GrassCutter.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/TweenManager.h"
#include "game/core/GameManager.h"
#include "game/core/LevelData.h"
#include "game/core/SavedKeys.h"
#include "game/harvester/CropPatchTags.h"
#include "game/harvester/CropsIdentifier.h"
#include "game/harvester/EffectEmitter.h"
#include "game/harvester/JoystickMovement.h"
#include "game/harvester/Pickable.h"
#include "game/harvester/PlayerController.h"
#include "game/ui/UIManager.h"
#include "game/util/ToggleCollider.h"

namespace game {
namespace {

using engine::Collider;
using engine::GameObject;
using engine::Vec3;
using GameEnums::CropType;

namespace tags {
const std::string kPickable = "Pickable";
const std::string kCropTrigger = "CropTrigger";
const std::string kHayBundle = "HayBundle";
const std::string kSellingPoint = "SellingPoint";
const std::string kUpgradeStation = "UpgradeStation";
const std::string kPlatform = "Platform";
const std::string kPlatformEntry = "PlatformEntry";
const std::string kFactoriesEntry = "FactoriesEntry";
const std::string kLevelEntry = "LevelEntry";
const std::string kSecondarySelling = "SecondarySelling";
const std::string kShop = "Shop";
const std::string kWorkerShop = "WorkerShop";
const std::string kPetShop = "PetShop";
const std::string kGem = "Gem";
const std::string kFtueWorker = "FTUEWorker";
} // namespace tags

// The cart's full mark: at 100 % or more it takes nothing more.
constexpr float kFullPercent = 100.0f;

} // namespace

void GrassCutter::Start() {
  if (GameManager *gm = GameManager::Instance)
    gm->triggerSecondarySelling.Add(this,
                                    &GrassCutter::SecondarySelingSequence);
}

// OnEnable rather than Start, so that a cutter switched off and on again
// still resets its counters at the next level.
void GrassCutter::OnEnable() {
  GameManager *gm = GameManager::Instance;
  if (!gm || subscribed_)
    return;
  gm->OnLevelStarted.Add(this, &GrassCutter::OnLevelStarted);
  subscribed_ = true;
}

void GrassCutter::OnDisable() {
  if (GameManager *gm = GameManager::Instance)
    gm->OnLevelStarted.Remove(this, &GrassCutter::OnLevelStarted);
  subscribed_ = false;
  speedResetWaiting_ = false;
}

void GrassCutter::OnLevelStarted() {
  pickedGrassCount = 0;
  pickedFlowerCount = 0;
  pickedLettuceCount = 0;
  if (GameManager *gm = GameManager::Instance)
    gm->meshCollided = 0;
  currCropType = CropType::None;
}

// ---- Cutting --------------------------------------------------------------

void GrassCutter::ActivateGrassCutter(CropType cropType, GameObject &patch,
                                      Pickable *pickable, const Vec3 &hitPoint) {
  Cut(Cutter::Harvester, cropType, patch, pickable, hitPoint);
}

void GrassCutter::ActivateGrassCutterForWorker(CropType cropType,
                                               GameObject &patch,
                                               Pickable *pickable,
                                               const Vec3 &hitPoint) {
  Cut(Cutter::Worker, cropType, patch, pickable, hitPoint);
}

void GrassCutter::Cut(Cutter by, CropType cropType, GameObject &patch,
                      Pickable *pickable, const Vec3 &hitPoint) {
  bool harvester = by == Cutter::Harvester;
  auto count = [&] {
    if (harvester)
      OnGrassCut(nullptr, cropType, &patch);
    else
      OnGrassCutWorker(nullptr, cropType, &patch);
  };
  const std::string &tag = patch.tag();
  if (tag == patch_tags::kHayProducingGrass) {
    ++pickedGrassCount;
    count();
  } else if (tag == patch_tags::kFlowerGrass) {
    count();
    ++pickedFlowerCount;
  } else if (tag == patch_tags::kGrass) {
    count();
  } else if (tag == patch_tags::kPickableGrass) {
    count();
    bool yields = true;
    if (pickable &&
        pickable->GetVegetableType() == GameEnums::VegetableType::RedLettuce) {
      // Every second lettuce piece makes one lettuce.
      pickedLettuceCount = (pickedLettuceCount + 1) % 2;
      yields = pickedLettuceCount == 0;
    }
    (void)yields;
    (void)hitPoint;
  }
}

void GrassCutter::CountCut(Collider *collider) {
  if (collider)
    collider->SetEnabled(false);
  GameManager *gm = GameManager::Instance;
  if (!gm)
    return;
  ++gm->meshCollided;
  if (UIManager::instance)
    UIManager::instance->increaseMasteryThreshold.Raise(MasteryValue());
}

float GrassCutter::MasteryValue() const {
  GameManager *gm = GameManager::Instance;
  if (!gm)
    return 0.0f;
  LevelData *level = gm->GetCurrLevelData();
  int total = level ? level->totalMeshInField : 0;
  // A field of no pieces is already cut to its share.
  if (total <= 0)
    return 1.0f;
  return static_cast<float>(static_cast<double>(gm->meshCollided) /
                            (static_cast<double>(total) * kMasteryShare));
}

void GrassCutter::OnGrassCut(Collider *collider, CropType cropType,
                             GameObject *cutObject) {
  isHarvesting = true;
  CallHook(hooks.booster.harvestingTimePass);
  CountCut(collider);
  if (EffectEmitter *smoke = smokeParticles.get())
    smoke->Play();
  if (cropType != currCropType || !currCuttingParticles) {
    currCropType = cropType;
    currCuttingParticles = GetCuttingParticle(cropType, cutObject);
  }
  if (EffectEmitter *effect = currCuttingParticles.get())
    effect->Play();
  if (collider)
    TurnAndHide(collider->gameObject());
  auto &tweens = world().system<engine::TweenManager>();
  tweens.Cancel(resetSpeedTweenID);
  StopAllTasks();
  StartTask(ResetSpeedAfterSeconds(kResetSpeedDelay));
}

void GrassCutter::OnGrassCutWorker(Collider *collider, CropType,
                                   GameObject *) {
  CountCut(collider);
}

void GrassCutter::OnFlowerPicked(Collider &collider) {
  auto *identifier = collider.gameObject().GetComponentInParent<CropsIdentifier>();
  CropType type = identifier ? identifier->type : CropType::None;
  OnGrassCut(&collider, type, &collider.gameObject());
  ++pickedFlowerCount;
}

void GrassCutter::TurnAndHide(GameObject &cutObject) {
  engine::Handle<GameObject> h = cutObject.handle();
  world()
      .system<engine::TweenManager>()
      .RotateAround(h, transform().right(), 90.0f, kCutTurnSeconds,
                    engine::RotateSpace::World)
      .onComplete([h] {
        if (GameObject *go = h.get())
          go->SetActive(false);
      });
}

EffectEmitter *GrassCutter::GetCuttingParticle(CropType type,
                                               GameObject *hitObject) {
  for (CuttingParticlesData &entry : cuttingParticles) {
    if (entry.type != type)
      continue;
    EffectEmitter *effect = entry.particlesObject.get();
    if (type == CropType::ColoredGrass && effect && hitObject)
      if (auto *ps = hitObject->GetComponent<engine::ParticleSystem>())
        effect->SetColor(ps->renderer().color);
    return effect;
  }
  return defaultCuttingParticle.get();
}

// ---- Speed after a cut ----------------------------------------------------

engine::Task GrassCutter::ResetSpeedAfterSeconds(float delay) {
  speedResetWaiting_ = true;
  if (JoystickMovement *steering = joystickMovement.get())
    steering->SetCuttingGrassState(true);
  co_await engine::WaitForSeconds(delay);
  EndSpeedReset();
}

void GrassCutter::EndSpeedReset() {
  speedResetWaiting_ = false;
  if (JoystickMovement *steering = joystickMovement.get()) {
    engine::Handle<JoystickMovement> h = joystickMovement;
    resetSpeedTweenID = world()
                            .system<engine::TweenManager>()
                            .Float(steering->GetMovingSpeed(),
                                   steering->GetDefaultMovingSpeed(),
                                   kSpeedGlideSeconds,
                                   [h](float speed) {
                                     if (JoystickMovement *s = h.get())
                                       s->SetMovingSpeed(speed);
                                   })
                            .id();
  }
  if (EffectEmitter *smoke = smokeParticles.get())
    smoke->Stop();
  if (JoystickMovement *steering = joystickMovement.get())
    steering->SetCuttingGrassState(false);
}

void GrassCutter::StopCutterTasks() {
  bool resetWaiting = speedResetWaiting_;
  StopAllTasks();
  if (resetWaiting)
    EndSpeedReset();
}

// ---- Stations -------------------------------------------------------------

bool GrassCutter::StationTouchHolds() const {
  if (!world().system<engine::Input>().GetMouseButton(0))
    return false;
  GameObject *marker = shopCube.get();
  if (!marker)
    return true;
  float distance =
      glm::distance(transform().position(), marker->transform().position());
  return distance >= minimumDistanceToOpenShop;
}

engine::Task GrassCutter::UpgradeTimeCounter(std::function<void()> action) {
  timeInUpgradeShop = 0.0f;
  while (timeInUpgradeShop < openUpgradePanelAfterSeconds) {
    timeInUpgradeShop += world().time().deltaTime();
    if (StationTouchHolds())
      co_await engine::NextFrame();
    else
      timeInUpgradeShop = openUpgradePanelAfterSeconds + kOpenOvershoot;
  }
  if (action)
    action();
}

void GrassCutter::OpenStation(void (GrassCutter::*functionality)()) {
  StopCutterTasks();
  StartTask(UpgradeTimeCounter([this, functionality] { (this->*functionality)(); }));
}

void GrassCutter::UpgradeStationFunctionality() {
  isHarvesting = false;
  RaiseExtraSell(false);
  if (isHarvesterInUpgrade)
    return;
  isHarvesterInUpgrade = true;
  if (JoystickMovement *steering = joystickMovement.get())
    steering->SetEnabled(false);
  int moveToUpgradeShop =
      Saved<int>(world().store(), keys::kMoveToUpgradeShop).Get();
  if (moveToUpgradeShop == 1 &&
      !AskHook(hooks.tutorial.needToShowArrowForNextLevel, false)) {
    if (UIManager::instance)
      UIManager::instance->moveArrowDownwards.Raise();
    RaiseToggleArrow(false);
    CallHook(hooks.tutorial.clearNeedToShowArrowForUpgrade);
  }
}

void GrassCutter::ShopFunctionality() {
  isHarvesting = false;
  if (GameManager *gm = GameManager::Instance)
    CallHook(gm->hooks.analytics.logEnteredLockedBuilding,
             GameEnums::AnalyticsBuildingType::Shop);
  RaiseExtraSell(false);
  isHarvesterInShop = true;
  if (JoystickMovement *steering = joystickMovement.get())
    steering->SetEnabled(false);
}

void GrassCutter::WorkerFunctionality() {
  isHarvesting = false;
  if (GameManager *gm = GameManager::Instance)
    CallHook(gm->hooks.analytics.logEnteredLockedBuilding,
             GameEnums::AnalyticsBuildingType::WorkerShop);
  RaiseExtraSell(false);
  isHarvesterInWorkerShop = true;
  if (JoystickMovement *steering = joystickMovement.get())
    steering->SetEnabled(false);
}

void GrassCutter::SecondarySelingSequence() { RaiseToggleArrow(false); }

bool GrassCutter::IsShopLocked() const {
  GameManager *gm = GameManager::Instance;
  return gm && !AskHook(gm->hooks.skins.isShopUnlocked, true);
}

bool GrassCutter::IsWorkerShopLocked() const {
  if (hooks.workers.isWorkerUnlocked)
    return !hooks.workers.isWorkerUnlocked();
  return Saved<int>(world().store(), keys::kUnlockWorker).Get() != 1;
}

// ---- Zones ----------------------------------------------------------------

void GrassCutter::EnterPlatform() {
  isHarvesting = false;
  if (GameManager *gm = GameManager::Instance) {
    gm->OnHarvesterEnterPlatform();
    gm->ZoomOutCamera();
  }
}

void GrassCutter::EnterLevel() {
  isHarvesting = false;
  GameManager *gm = GameManager::Instance;
  if (!gm)
    return;
  gm->OnHarvesterEnterLevel();
  gm->clearItemsAtStore.Raise();
  if (!AskHook(hooks.tutorial.dontToggle, false))
    RaiseToggleArrow(false);
}

void GrassCutter::EnterFactories() {
  isHarvesting = false;
  if (GameManager *gm = GameManager::Instance)
    gm->OnHarvesterEnterFactoryArea();
}

void GrassCutter::CollectGem(GameObject &gem) {
  engine::Log::Info("Gems Detection Collision");
  gem.transform().SetParent(nullptr, true);
  Vec3 screenPoint(0.0f);
  if (engine::Camera *cam = engine::Camera::main(world()))
    screenPoint = cam->WorldToScreenPoint(gem.transform().position());
  world().Destroy(&gem);
  CallHook(hooks.gems.spawnMasteryGemsFromField, screenPoint);
}

void GrassCutter::SwitchPlatformColliders(GameObject &platform) {
  if (auto *toggle = platform.GetComponent<ToggleCollider>()) {
    toggle->ControlFloorCollider(false);
    toggle->ControlCollider(true);
  }
}

void GrassCutter::RaiseExtraSell(bool toggle) {
  if (UIManager::instance)
    UIManager::instance->animateExtraSellButton.Raise(toggle);
}

void GrassCutter::RaiseToggleArrow(bool toggle) {
  if (UIManager::instance)
    UIManager::instance->toggleArrow.Raise(toggle);
}

// ---- Trigger contacts -----------------------------------------------------

void GrassCutter::OnTriggerEnter(Collider &other) {
  GameObject &go = other.gameObject();
  const std::string &tag = go.tag();
  GameManager *gm = GameManager::Instance;
  if (tag == tags::kCropTrigger) {
    go.SetActive(false);
  } else if (tag == tags::kSellingPoint) {
    RaiseExtraSell(false);
    bool pointing = AskHook(hooks.tutorial.needToShowArrowForNextLevel, false) ||
                    AskHook(hooks.tutorial.needToShowArrowForUpgrade, false);
    if (!pointing && AskHook(hooks.tutorial.state, 0) != 3)
      RaiseToggleArrow(false);
  } else if (tag == tags::kUpgradeStation) {
    if (gm && gm->isLoadingNextLevel)
      return;
    OpenStation(&GrassCutter::UpgradeStationFunctionality);
  } else if (tag == tags::kPlatform) {
    SwitchPlatformColliders(go);
  } else if (tag == tags::kPlatformEntry) {
    EnterPlatform();
  } else if (tag == tags::kFactoriesEntry) {
    EnterFactories();
  } else if (tag == tags::kLevelEntry) {
    EnterLevel();
  } else if (tag == tags::kSecondarySelling) {
    if (isHarvesterInSecondaySelling)
      return;
    StopCutterTasks();
    engine::Handle<GameObject> store = go.handle();
    StartTask(UpgradeTimeCounter([this, store] {
      isHarvesting = false;
      isHarvesterInSecondaySelling = true;
      curentSecondaryStore = store;
      if (GameManager *m = GameManager::Instance)
        m->ToggleSecondarySellingPanel(true, store.get());
    }));
  } else if (tag == tags::kShop) {
    if (isHarvesterInShop)
      return;
    if (IsShopLocked()) {
      if (gm)
        gm->ShowLockedZonePanel(GameEnums::BuildingType::Shop);
      return;
    }
    OpenStation(&GrassCutter::ShopFunctionality);
  } else if (tag == tags::kWorkerShop) {
    if (isHarvesterInWorkerShop)
      return;
    if (IsWorkerShopLocked()) {
      if (gm)
        gm->ShowLockedZonePanel(GameEnums::BuildingType::WorkerShop);
      return;
    }
    OpenStation(&GrassCutter::WorkerFunctionality);
  } else if (tag == tags::kPetShop) {
    isHarvesting = false;
    if (gm)
      CallHook(gm->hooks.analytics.logEnteredLockedBuilding,
               GameEnums::AnalyticsBuildingType::PetShop);
  } else if (tag == tags::kGem) {
    CollectGem(go);
  } else if (tag == tags::kFtueWorker) {
    CallHook(hooks.hud.showWorkerTutorial);
  }
}

void GrassCutter::OnTriggerExit(Collider &other) {
  GameObject &go = other.gameObject();
  const std::string &tag = go.tag();
  GameManager *gm = GameManager::Instance;
  if (tag == tags::kSecondarySelling) {
    if (isHarvesterInSecondaySelling) {
      isHarvesterInSecondaySelling = false;
      if (gm)
        gm->ToggleSecondarySellingPanel(false, &go);
    }
    StopCutterTasks();
  } else if (tag == tags::kShop || tag == tags::kWorkerShop) {
    bool shop = tag == tags::kShop;
    if (shop ? IsShopLocked() : IsWorkerShopLocked()) {
      if (gm)
        gm->HideLockedZonePanel();
      return;
    }
    bool &inside = shop ? isHarvesterInShop : isHarvesterInWorkerShop;
    if (!inside)
      return;
    inside = false;
    RaiseExtraSell(true);
    StopCutterTasks();
  } else if (tag == tags::kUpgradeStation) {
    StopCutterTasks();
    isHarvesterInUpgrade = false;
    RaiseExtraSell(true);
  }
}

} // namespace game

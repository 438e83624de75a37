// Cutting, counting and the cutter's station and zone contacts.
#include "game/harvester/GrassCutter.h"
#include "game/gems/GemSpawnSystem.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/World.h"
#include "engine/time/TweenManager.h"
#include "game/core/GameManager.h"
#include "game/core/LevelData.h"
#include "game/harvester/CropsIdentifier.h"
#include "game/harvester/EffectEmitter.h"
#include "game/harvester/JoystickMovement.h"
#include "game/harvester/Pickable.h"
#include "game/harvester/PlayerController.h"
#include "game/harvester/SellingPointController.h"
#include "game/harvester/VegetableManager.h"
#include "game/hub/UIManager.h"
#include "game/model/CropPatchTags.h"
#include "game/model/SavedKeys.h"
#include "game/powerups/PowerUpManager.h"
#include "game/skins/HarvesterModificationManager.h"
#include "game/tutorial/FTUEManager.h"
#include "game/util/ToggleCollider.h"

namespace game {
namespace {

using engine::Collider;
using engine::GameObject;
using engine::Vec3;
using GameEnums::CropType;

namespace tags {
// Tags of the trigger objects the cutter can meet. OnTriggerEnter and OnTriggerExit compare them
// as whole strings, so they must match the scene's tags exactly, and an object with another tag is
// ignored.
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
}  // namespace tags

// The cart's full mark: at 100 % or more it takes nothing more.
constexpr float kFullPercent = 100.0f;
// A vegetable dropped into the field shrinks to this share of its piece,
// and to kDroppedScaleCap when that would still be large.
constexpr float kDroppedScale = 0.7f;
constexpr float kDroppedScaleLimit = 0.65f;
constexpr float kDroppedScaleCap = 0.55f;
constexpr float kDropSpread = 2.0f;

// A per of 0 or less means no bundles and avoids a division by zero. Callers raise the count
// first, so with 5 per bundle this is true at 5, 10 and 15.
bool IsMultiple(int count, int per) { return per > 0 && count % per == 0; }

// The item anchor of a selling point, where the sold items are laid down;
// a point without a controller or anchor takes them itself.
GameObject* SellingAnchor(GameObject& point) {
  if (auto* controller = point.GetComponent<SellingPointController>())
    if (GameObject* anchor = controller->GetHayStorePos()) return anchor;
  return &point;
}

}  // namespace

void GrassCutter::Start() {
  if (!shopCube && !shopCubeName.empty())
    if (GameObject* marker = world().Find(shopCubeName)) shopCube = marker->handle();
  if (GameManager* gm = gameManager.get())
    gm->triggerSecondarySelling.Add(this, &GrassCutter::SecondarySelingSequence);
}

// OnEnable rather than Start, so that a cutter switched off and on again
// still resets its counters at the next level.
void GrassCutter::OnEnable() {
  GameManager* gm = gameManager.get();
  if (!gm || subscribed_) return;
  gm->OnLevelStarted.Add(this, &GrassCutter::OnLevelStarted);
  subscribed_ = true;
}

void GrassCutter::OnDisable() {
  if (GameManager* gm = gameManager.get())
    gm->OnLevelStarted.Remove(this, &GrassCutter::OnLevelStarted);
  subscribed_ = false;
  // Cleared so that a later StopCutterTasks does not finish a speed reset left from before the
  // cutter was switched off.
  speedResetWaiting_ = false;
}

void GrassCutter::OnLevelStarted() {
  pickedGrassCount = 0;
  pickedFlowerCount = 0;
  pickedLettuceCount = 0;
  if (GameManager* gm = gameManager.get()) gm->meshCollided = 0;
  currCropType = CropType::None;
}

// ---- Cutting --------------------------------------------------------------

void GrassCutter::ActivateGrassCutter(CropType cropType, GameObject& patch, Pickable* pickable,
                                      const Vec3& hitPoint) {
  Cut(Cutter::Harvester, cropType, patch, pickable, hitPoint);
}

void GrassCutter::ActivateGrassCutterForWorker(CropType cropType, GameObject& patch,
                                               Pickable* pickable, const Vec3& hitPoint) {
  Cut(Cutter::Worker, cropType, patch, pickable, hitPoint);
}

// Handles one cut for both the harvester and the workers, choosing what it yields by the patch's
// tag; an unlisted tag yields and counts nothing. Both cutters share the picked counters, so a
// worker's cut can complete a bundle the harvester began. Each listed tag runs count() once, which
// adds the piece to the field's total cut.
void GrassCutter::Cut(Cutter by, CropType cropType, GameObject& patch, Pickable* pickable,
                      const Vec3& hitPoint) {
  bool harvester = by == Cutter::Harvester;
  PlayerController* player = playerController.get();
  // No collider is passed, so CountCut has none to switch off and OnGrassCut skips turning an
  // object over; the patch goes along so that its colour can tint the cutting effect.
  auto count = [&] {
    if (harvester)
      OnGrassCut(nullptr, cropType, &patch);
    else
      OnGrassCutWorker(nullptr, cropType, &patch);
  };
  // The harvester's bundles pop out beside it; a worker's go straight into
  // the cart from where the worker cut.
  Vec3 bundleAt = harvester ? Vec3(0.0f) : hitPoint;
  const std::string& tag = patch.tag();
  if (tag == patch_tags::kHayProducingGrass) {
    ++pickedGrassCount;
    if (player && IsMultiple(pickedGrassCount, player->GetGrassPerBundle()))
      player->CreateBundle(cropType, bundleAt);
    count();
  } else if (tag == patch_tags::kFlowerGrass) {
    count();
    ++pickedFlowerCount;
    if (player && IsMultiple(pickedFlowerCount, player->GetFlowerPerBundle()))
      player->CreateBundle(cropType, bundleAt);
    if (player && harvester) player->cropHarvested.Raise(cropType);
  } else if (tag == patch_tags::kGrass) {
    count();
  } else if (tag == patch_tags::kPickableGrass) {
    count();
    // The piece has been counted by now, so one without a Pickable still moves the field's
    // progress but gives no vegetable.
    if (!pickable) return;
    if (pickable->GetVegetableType() == GameEnums::VegetableType::RedLettuce) {
      // Every second lettuce piece makes one lettuce.
      pickedLettuceCount = (pickedLettuceCount + 1) % 2;
      // The counter runs 1, 0, 1, 0: the first piece leaves here, the second goes on and makes the
      // lettuce.
      if (pickedLettuceCount != 0) return;
    }
    OnPickablePicked(*pickable, hitPoint);
  }
}

// Books one cut piece. Its collider goes off first, so the same piece is not hit twice, and
// meshCollided rises before MasteryValue reads it, so the raised value includes this cut.
void GrassCutter::CountCut(Collider* collider) {
  if (collider) collider->SetEnabled(false);
  GameManager* gm = gameManager.get();
  if (!gm) return;
  ++gm->meshCollided;
  if (uiManager.get()) uiManager.get()->increaseMasteryThreshold.Raise(MasteryValue());
}

// Progress towards the share of the field that must be cut, where 1 means the share is reached; it
// is not clamped and goes on rising above 1. If the share were 0.8, a field of 200 pieces with 80
// cut would give 80 / 160 = 0.5. Without a manager it is 0.
float GrassCutter::MasteryValue() const {
  GameManager* gm = gameManager.get();
  if (!gm) return 0.0f;
  LevelData* level = gm->GetCurrLevelData();
  int total = level ? level->totalMeshInField : 0;
  // A field of no pieces is already cut to its share.
  if (total <= 0) return 1.0f;
  return static_cast<float>(static_cast<double>(gm->meshCollided) /
                            (static_cast<double>(total) * kMasteryShare));
}

// Carries out what a harvester's cut sets off: counting, smoke, the crop's cutting effect, the
// turn-over of a piece with its own collider, and the delayed return to normal speed. A worker's
// cut goes through OnGrassCutWorker instead, which does the counting alone.
void GrassCutter::OnGrassCut(Collider* collider, CropType cropType, GameObject* cutObject) {
  isHarvesting = true;
  CallHook(hooks.booster.harvestingTimePass);
  CountCut(collider);
  if (EffectEmitter* smoke = smokeParticles.get()) smoke->Play();
  if (cropType != currCropType || !currCuttingParticles) {
    currCropType = cropType;
    currCuttingParticles = GetCuttingParticle(cropType, cutObject);
  }
  if (EffectEmitter* effect = currCuttingParticles.get()) effect->Play();
  if (collider) TurnAndHide(collider->gameObject());
  if (PlayerController* player = playerController.get()) player->cropHarvested.Raise(cropType);
  auto& tweens = world().system<engine::TweenManager>();
  // Each cut restarts the countdown: a running glide is cancelled so that it stops writing the
  // speed, the earlier wait is dropped, and a new one begins. The speed thus starts to return
  // kResetSpeedDelay after the last cut of a run. StopAllTasks also ends a station wait, as that
  // is a task of this component too.
  tweens.Cancel(resetSpeedTweenID);
  StopAllTasks();
  StartTask(ResetSpeedAfterSeconds(kResetSpeedDelay));
}

void GrassCutter::OnGrassCutWorker(Collider* collider, CropType, GameObject*) {
  CountCut(collider);
}

// For a flower that is an object of its own. The crop type comes from the marker
// GetComponentInParent finds, or is None without one; passing the collider makes OnGrassCut switch
// it off and turn the flower over. The bundle count is shared with Cut.
void GrassCutter::OnFlowerPicked(Collider& collider) {
  auto* identifier = collider.gameObject().GetComponentInParent<CropsIdentifier>();
  CropType type = identifier ? identifier->type : CropType::None;
  OnGrassCut(&collider, type, &collider.gameObject());
  ++pickedFlowerCount;
  PlayerController* player = playerController.get();
  if (!player) return;
  if (IsMultiple(pickedFlowerCount, player->GetFlowerPerBundle()))
    player->CreateBundle(type, Vec3(0.0f));
  player->cropHarvested.Raise(type);
}

// Tips the piece 90 degrees about the cutter's right-hand axis, then deactivates it. The callback
// holds a handle, as the piece may be destroyed before the turn ends.
void GrassCutter::TurnAndHide(GameObject& cutObject) {
  engine::Handle<GameObject> h = cutObject.handle();
  world()
      .system<engine::TweenManager>()
      .RotateAround(h, transform().right(), 90.0f, kCutTurnSeconds, engine::RotateSpace::World)
      .onComplete([h] {
        if (GameObject* go = h.get()) go->SetActive(false);
      });
}

// The first entry for the crop decides, even when its emitter is gone and the result is null; the
// default effect is for crops without an entry.
EffectEmitter* GrassCutter::GetCuttingParticle(CropType type, GameObject* hitObject) {
  for (CuttingParticlesData& entry : cuttingParticles) {
    if (entry.type != type) continue;
    EffectEmitter* effect = entry.particlesObject.get();
    // The ColoredGrass effect takes on the colour the patch's particles are drawn with; for other
    // crops the emitter keeps its own.
    if (type == CropType::ColoredGrass && effect && hitObject)
      if (auto* ps = hitObject->GetComponent<engine::ParticleSystem>())
        effect->SetColor(ps->renderer().color);
    return effect;
  }
  return defaultCuttingParticle.get();
}

// ---- Vegetables ------------------------------------------------------------

bool GrassCutter::CartTakesMore() const {
  PlayerController* player = playerController.get();
  if (!player) return false;
  PowerUpManager* powerUps = powerUpManager.get();
  bool infinite = powerUps && powerUps->isInfiniteCapacityActive;
  // Strictly below the mark: at 99.9 % one more goes in, while at 100 % it takes the
  // infinite-capacity power-up.
  return infinite || player->GetTrunckFilledPercentage() < kFullPercent;
}

// For a vegetable cut from a patch, known by a point rather than an object. pickablesInField goes
// up first and CreatePickableForCart takes it down again, so a vegetable that reaches the cart
// leaves the count as it was and a dropped one adds 1.
void GrassCutter::OnPickablePicked(Pickable& pickable, const Vec3& point) {
  if (GameManager* gm = gameManager.get()) ++gm->pickablesInField;
  if (CartTakesMore())
    CreatePickableForCart(nullptr, pickable, point);
  else if (!pickable.harvested)
    CreatePickableInField(nullptr, pickable, point);
}

void GrassCutter::OnPickablePicked(Collider& collider) {
  auto* pickable = collider.gameObject().GetComponent<Pickable>();
  if (!pickable) return;
  GameManager* gm = gameManager.get();
  // A harvested vegetable was counted when it was dropped, so a fresh one alone adds to the count.
  // Dropping a fresh one takes it from 0 to 1; picking up its harvested replacement adds nothing,
  // and the cart step brings it back to 0.
  if (!pickable->harvested && gm) ++gm->pickablesInField;
  if (CartTakesMore())
    CreatePickableForCart(&collider, *pickable, Vec3(0.0f));
  else if (!pickable->harvested)
    CreatePickableInField(&collider, *pickable, Vec3(0.0f));
}

void GrassCutter::CreatePickableForCart(Collider* collider, Pickable& pickable, const Vec3& point) {
  GameManager* gm = gameManager.get();
  if (gm && gm->pickablesInField > 0) --gm->pickablesInField;
  PlayerController* player = playerController.get();
  if (!player) return;
  // A dropped carrot is handed over as the object itself, still active; other vegetables with an
  // object are hidden below and made anew by the player at the same place.
  if (collider && pickable.harvested &&
      pickable.GetVegetableType() == GameEnums::VegetableType::Carrot) {
    player->PickCarrotByMagnet(&collider->gameObject(), CropType::Carrots);
    return;
  }
  GameEnums::VegetableType type = pickable.GetVegetableType();
  Vec3 at = point;
  if (collider) {
    at = collider->gameObject().transform().position();
    collider->gameObject().SetActive(false);
  }
  player->CreatePickableAtPosition(at, type);
}

// Makes a vegetable from its template under the given parent, or gives null when there is no
// manager or no template for the type, so callers must check. Marking it harvested keeps a later
// contact from counting it again or dropping it a second time.
GameObject* GrassCutter::MakeVegetable(GameEnums::VegetableType type, engine::Transform* parent) {
  VegetableManager* vegetables = vegetableManager.get();
  const std::string* path = vegetables ? vegetables->GetVegetableObjectTemplate(type) : nullptr;
  if (!path) {
    engine::Log::Warn("GrassCutter: no vegetable template for ", GameEnums::Name(type));
    return nullptr;
  }
  GameObject* made = engine::ObjectTemplate::Instantiate(world(), *path, parent);
  if (auto* p = made->GetComponent<Pickable>()) p->harvested = true;
  return made;
}

// Lays down a vegetable the cart did not take: a new harvested one replaces the cut piece, hops to
// a random spot nearby and shrinks. With a collider, the new one copies the piece's placement and
// the piece is hidden; without one, it starts just below the cut point.
void GrassCutter::CreatePickableInField(Collider* collider, Pickable& pickable, const Vec3& point) {
  GameObject* source = collider ? &collider->gameObject() : nullptr;
  if (source)
    if (auto* own = source->GetComponent<Pickable>()) own->harvested = true;
  // Taken from the x scale alone: a piece of scale 0.8 gives 0.56 and keeps it, while one of scale
  // 1 gives 0.7, over the limit, and ends at 0.55.
  float scale = (source ? source->transform().localScale().x : 1.0f) * kDroppedScale;
  if (scale > kDroppedScaleLimit) scale = kDroppedScaleCap;
  GameEnums::VegetableType type = pickable.GetVegetableType();
  auto& tweens = world().system<engine::TweenManager>();
  engine::Random& rng = world().random();
  if (type == GameEnums::VegetableType::Carrot) {
    DropCarrot(source, pickable, point, scale);
    return;
  }
  engine::Transform* parent = source ? source->transform().parent() : pickable.transform().parent();
  GameObject* veg = MakeVegetable(type, parent);
  if (!veg) return;
  if (source) {
    veg->transform().SetPosition(source->transform().position());
    veg->transform().SetRotation(source->transform().rotation());
    veg->transform().SetLocalScale(source->transform().localScale());
    source->SetActive(false);
  } else {
    veg->transform().SetPosition(point - Vec3(0.0f, 0.7f, 0.0f));
  }
  Vec3 from = veg->transform().localPosition();
  Vec3 spot =
      from + Vec3(rng.Range(-kDropSpread, kDropSpread), 0.0f, rng.Range(-kDropSpread, kDropSpread));
  // The hop peaks 3 units above the midpoint: from (0, 0, 0) to a spot at (2, 0, 0) it passes (1,
  // 3, 0). Rise and fall take 0.35 seconds each, and the shrinking runs during the fall.
  Vec3 top = (from + spot) * 0.5f + Vec3(0.0f, 3.0f, 0.0f);
  engine::Handle<GameObject> h = veg->handle();
  tweens.MoveLocal(h, top, 0.35f).onComplete([h, spot, scale] {
    GameObject* go = h.get();
    if (!go) return;
    auto& t = go->world().system<engine::TweenManager>();
    t.Scale(h, scale, 0.35f);
    t.MoveLocal(h, spot, 0.35f);
  });
}

// Drops a carrot where it was cut, without a hop: in a quarter of a second it turns to a random
// angle, sinks 0.9 below its rest height and shrinks, all at once. A rest height of 1 thus ends at
// 0.1.
void GrassCutter::DropCarrot(GameObject* source, Pickable& pickable, const Vec3& point,
                             float scale) {
  auto& tweens = world().system<engine::TweenManager>();
  float restY = source ? source->transform().localPosition().y : point.y;
  // The carrot needs the source's parent, because restY is then the source's local height and is
  // used as the carrot's.
  engine::Transform* parent = source ? source->transform().parent() : pickable.transform().parent();
  GameObject* carrot = MakeVegetable(GameEnums::VegetableType::Carrot, parent);
  if (!carrot) return;
  if (source) {
    source->SetActive(false);
    tweens.MoveLocalY(source->handle(), restY + 1.0f, 0.15f);
    carrot->transform().SetPosition(source->transform().position());
    carrot->transform().SetRotation(source->transform().rotation());
    carrot->transform().SetLocalScale(source->transform().localScale());
  } else {
    carrot->transform().SetPosition(point);
  }
  engine::Handle<GameObject> h = carrot->handle();
  float r = static_cast<float>(world().random().Range(0, 180));
  tweens.RotateLocal(h, Vec3(90.0f, r, 90.0f), 0.25f);
  tweens.MoveLocalY(h, restY - 0.9f, 0.25f);
  tweens.Scale(h, scale, 0.25f);
}

// ---- Speed after a cut ----------------------------------------------------

engine::Task GrassCutter::ResetSpeedAfterSeconds(float delay) {
  // Stays set until EndSpeedReset, so StopCutterTasks knows that a reset is still owed if this
  // task is stopped during the wait.
  speedResetWaiting_ = true;
  if (JoystickMovement* steering = joystickMovement.get()) steering->SetCuttingGrassState(true);
  co_await engine::WaitForSeconds(delay);
  EndSpeedReset();
}

// Ends the slow-down after a cut: the player's speed is reset, the moving speed glides from its
// present value to the default, and the smoke and the cutting state go off. The glide's id is kept
// so that the next cut can cancel it.
void GrassCutter::EndSpeedReset() {
  speedResetWaiting_ = false;
  if (PlayerController* player = playerController.get()) player->ResetSpeed();
  if (JoystickMovement* steering = joystickMovement.get()) {
    engine::Handle<JoystickMovement> h = joystickMovement;
    resetSpeedTweenID = world()
                            .system<engine::TweenManager>()
                            .Float(steering->GetMovingSpeed(), steering->GetDefaultMovingSpeed(),
                                   kSpeedGlideSeconds,
                                   [h](float speed) {
                                     if (JoystickMovement* s = h.get()) s->SetMovingSpeed(speed);
                                   })
                            .id();
  }
  if (EffectEmitter* smoke = smokeParticles.get()) smoke->Stop();
  if (JoystickMovement* steering = joystickMovement.get()) steering->SetCuttingGrassState(false);
}

// Stopping the tasks also kills a waiting speed reset. Its work is then done at once, as otherwise
// the smoke and the cutting state would stay on.
void GrassCutter::StopCutterTasks() {
  bool resetWaiting = speedResetWaiting_;
  StopAllTasks();
  if (resetWaiting) EndSpeedReset();
}

// ---- Stations -------------------------------------------------------------

bool GrassCutter::StationTouchHolds() const {
  // Any finger still down, not only the first one: the finger that steers
  // need not be the first that came down.
  const std::vector<engine::Touch>& touches = world().system<engine::Input>().touches();
  if (std::none_of(touches.begin(), touches.end(),
                   [](const engine::Touch& t) { return !t.ended(); }))
    return false;
  GameObject* marker = shopCube.get();
  if (!marker) return true;
  float distance = glm::distance(transform().position(), marker->transform().position());
  // Near the marker the wait need not go on: with a minimum distance of 3, the timer keeps running
  // at 4 and the station opens at once at 2.
  return distance >= minimumDistanceToOpenShop;
}

// Runs the action once the station's waiting time is up, or at once when StationTouchHolds turns
// false, since the timer is then pushed past its limit and the loop ends in the same frame. A task
// stopped during the wait does not run the action. The timer is a member, so two waits must not
// run together.
engine::Task GrassCutter::UpgradeTimeCounter(std::function<void()> action) {
  timeInUpgradeShop = 0.0f;
  while (timeInUpgradeShop < openUpgradePanelAfterSeconds) {
    timeInUpgradeShop += world().time().deltaTime();
    if (StationTouchHolds())
      co_await engine::NextFrame();
    else
      timeInUpgradeShop = openUpgradePanelAfterSeconds + kOpenOvershoot;
  }
  if (action) action();
}

void GrassCutter::OpenStation(void (GrassCutter::*functionality)()) {
  // The old tasks go first; stopping them after StartTask would end the new wait too.
  StopCutterTasks();
  StartTask(UpgradeTimeCounter([this, functionality] { (this->*functionality)(); }));
}

void GrassCutter::UpgradeStationFunctionality() {
  isHarvesting = false;
  RaiseExtraSell(false);
  // The flag, cleared on leaving the station, keeps a second run from moving the camera and
  // parking the harvester again.
  if (isHarvesterInUpgrade) return;
  isHarvesterInUpgrade = true;
  if (PlayerController* player = playerController.get()) {
    player->TransitionCameraToUpgradeShop();
    player->ParkAtUpgradeShop();
  }
  if (JoystickMovement* steering = joystickMovement.get()) steering->SetEnabled(false);
  int moveToUpgradeShop = Saved<int>(world().store(), keys::kMoveToUpgradeShop).Get();
  FTUEManager* ftue = ftueManager.get();
  if (moveToUpgradeShop == 1 && !(ftue && ftue->needToShowArrowForNextLevel)) {
    if (uiManager.get()) uiManager.get()->moveArrowDownwards.Raise();
    RaiseToggleArrow(false);
    if (ftue) ftue->needToShowArrowForUpgrade = false;
  }
}

void GrassCutter::ShopFunctionality() {
  isHarvesting = false;
  if (GameManager* gm = gameManager.get())
    CallHook(gm->hooks.analytics.logEnteredLockedBuilding, GameEnums::AnalyticsBuildingType::Shop);
  RaiseExtraSell(false);
  isHarvesterInShop = true;
  if (PlayerController* player = playerController.get()) {
    player->TransitionCameraToModificationShop();
    player->ParkAtModificationShop();
  }
  if (JoystickMovement* steering = joystickMovement.get()) steering->SetEnabled(false);
}

void GrassCutter::WorkerFunctionality() {
  isHarvesting = false;
  if (GameManager* gm = gameManager.get())
    CallHook(gm->hooks.analytics.logEnteredLockedBuilding,
             GameEnums::AnalyticsBuildingType::WorkerShop);
  RaiseExtraSell(false);
  isHarvesterInWorkerShop = true;
  if (PlayerController* player = playerController.get()) {
    player->TransitionCameraToWorkerShop();
    player->ParkAtWorkerShop();
  }
  if (JoystickMovement* steering = joystickMovement.get()) steering->SetEnabled(false);
}

// Runs when the game manager raises triggerSecondarySelling. The store is the one recorded by the
// wait in OnTriggerEnter; with none recorded nothing is shifted, but the arrow still goes off.
void GrassCutter::SecondarySelingSequence() {
  GameObject* point = curentSecondaryStore.get();
  PlayerController* player = playerController.get();
  if (point && player) player->ShiftHarvestToStore(SellingAnchor(*point));
  RaiseToggleArrow(false);
}

bool GrassCutter::IsShopLocked() const {
  HarvesterModificationManager* shop = modificationManager.get();
  return shop && !shop->isShopUnlocked;
}

bool GrassCutter::IsWorkerShopLocked() const {
  // The hook decides when it is set; otherwise the saved value must be exactly 1.
  if (hooks.workers.isWorkerUnlocked) return !hooks.workers.isWorkerUnlocked();
  return Saved<int>(world().store(), keys::kUnlockWorker).Get() != 1;
}

// ---- Zones ----------------------------------------------------------------

void GrassCutter::EnterPlatform() {
  isHarvesting = false;
  if (GameManager* gm = gameManager.get()) {
    gm->OnHarvesterEnterPlatform();
    gm->ZoomOutCamera();
  }
}

void GrassCutter::EnterLevel() {
  isHarvesting = false;
  GameManager* gm = gameManager.get();
  if (!gm) return;
  gm->OnHarvesterEnterLevel();
  gm->clearItemsAtStore.Raise();
  if (!(ftueManager.get() && ftueManager.get()->dontToggle)) RaiseToggleArrow(false);
}

void GrassCutter::EnterFactories() {
  isHarvesting = false;
  if (GameManager* gm = gameManager.get()) gm->OnHarvesterEnterFactoryArea();
}

void GrassCutter::CollectGem(GameObject& gem) {
  engine::Log::Info("Gems Detection Collision");
  gem.transform().SetParent(nullptr, true);
  Vec3 screenPoint(0.0f);
  // The gem's screen position has to be read before the gem is destroyed, as the reward is given
  // that point; without a main camera it is (0, 0, 0).
  if (engine::Camera* cam = engine::Camera::main(world()))
    screenPoint = cam->WorldToScreenPoint(gem.transform().position());
  world().Destroy(&gem);
  if (GemSpawnSystem* gems = gemSpawnSystem.get())
    gems->SpawnFieldGemReward(screenPoint);
  else
    engine::Log::Warn("GrassCutter: no GemSpawnSystem; a field gem paid nothing");
}

void GrassCutter::SwitchPlatformColliders(GameObject& platform) {
  if (auto* toggle = platform.GetComponent<ToggleCollider>()) {
    toggle->ControlFloorCollider(false);
    toggle->ControlCollider(true);
  }
}

void GrassCutter::RaiseExtraSell(bool toggle) {
  if (uiManager.get()) uiManager.get()->animateExtraSellButton.Raise(toggle);
}

void GrassCutter::RaiseToggleArrow(bool toggle) {
  if (uiManager.get()) uiManager.get()->toggleArrow.Raise(toggle);
}

// ---- Trigger contacts -----------------------------------------------------

void GrassCutter::OnTriggerEnter(Collider& other) {
  // Each contact takes the first branch whose tag matches. Stations open after a timed wait, while
  // zones, goods and locked shops react at once.
  GameObject& go = other.gameObject();
  const std::string& tag = go.tag();
  GameManager* gm = gameManager.get();
  PlayerController* player = playerController.get();
  if (tag == tags::kPickable) {
    OnPickablePicked(other);
  } else if (tag == tags::kCropTrigger) {
    go.SetActive(false);
  } else if (tag == tags::kHayBundle) {
    if (player) player->PickHayBundle(&go);
  } else if (tag == tags::kSellingPoint) {
    RaiseExtraSell(false);
    if (player) player->ShiftHarvestToStore(SellingAnchor(go));
    FTUEManager* ftue = ftueManager.get();
    // The arrow stays while the tutorial still points at the next level or an upgrade, or is in
    // its kGoToMap state.
    bool pointing = ftue && (ftue->needToShowArrowForNextLevel || ftue->needToShowArrowForUpgrade);
    if (!pointing && !(ftue && ftue->state == FTUEManager::kGoToMap)) RaiseToggleArrow(false);
  } else if (tag == tags::kUpgradeStation) {
    if (gm && gm->isLoadingNextLevel) return;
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
    if (isHarvesterInSecondaySelling) return;
    StopCutterTasks();
    engine::Handle<GameObject> store = go.handle();
    // The flag is set by the action, not on contact, so OnTriggerExit can tell an opened panel
    // from a wait that was cut short.
    StartTask(UpgradeTimeCounter([this, store] {
      isHarvesting = false;
      isHarvesterInSecondaySelling = true;
      curentSecondaryStore = store;
      if (GameManager* m = gameManager.get()) m->ToggleSecondarySellingPanel(true, store.get());
    }));
  } else if (tag == tags::kShop) {
    if (isHarvesterInShop) return;
    // A locked shop shows its panel at once and starts no wait; OnTriggerExit makes the same test
    // to hide that panel.
    if (IsShopLocked()) {
      if (gm) gm->ShowLockedZonePanel(GameEnums::BuildingType::Shop);
      return;
    }
    OpenStation(&GrassCutter::ShopFunctionality);
  } else if (tag == tags::kWorkerShop) {
    if (isHarvesterInWorkerShop) return;
    if (IsWorkerShopLocked()) {
      if (gm) gm->ShowLockedZonePanel(GameEnums::BuildingType::WorkerShop);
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

void GrassCutter::OnTriggerExit(Collider& other) {
  GameObject& go = other.gameObject();
  const std::string& tag = go.tag();
  GameManager* gm = gameManager.get();
  PlayerController* player = playerController.get();
  if (tag == tags::kSellingPoint) {
    if (player) player->StopShiftToStore(SellingAnchor(go));
  } else if (tag == tags::kSecondarySelling) {
    if (isHarvesterInSecondaySelling) {
      isHarvesterInSecondaySelling = false;
      if (gm) gm->ToggleSecondarySellingPanel(false, &go);
      if (player) player->StopShiftToStore(SellingAnchor(go));
    }
    // Runs whether or not the panel had opened, so leaving early cancels the wait.
    StopCutterTasks();
  } else if (tag == tags::kShop || tag == tags::kWorkerShop) {
    bool shop = tag == tags::kShop;
    if (shop ? IsShopLocked() : IsWorkerShopLocked()) {
      if (gm) gm->HideLockedZonePanel();
      return;
    }
    bool& inside = shop ? isHarvesterInShop : isHarvesterInWorkerShop;
    if (!inside) return;
    inside = false;
    RaiseExtraSell(true);
    StopCutterTasks();
  } else if (tag == tags::kUpgradeStation) {
    // Stopping the tasks keeps a pending wait from opening the station after the harvester has
    // left.
    StopCutterTasks();
    isHarvesterInUpgrade = false;
    RaiseExtraSell(true);
  }
}

}  // namespace game

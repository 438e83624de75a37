// The cart controller.
#include "game/harvester/PlayerController.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/World.h"
#include "engine/time/Tween.h"
#include "game/core/GameManager.h"
#include "game/core/LevelData.h"
#include "game/economy/EconomyManager.h"
#include "game/harvester/CameraManager.h"
#include "game/harvester/CoinSpawnManager.h"
#include "game/harvester/FollowCamera.h"
#include "game/harvester/HayBundle.h"
#include "game/harvester/JoystickMovement.h"
#include "game/harvester/Pickable.h"
#include "game/harvester/SmokeEmitter.h"
#include "game/harvester/VegetableManager.h"
#include "game/hub/UIManager.h"
#include "game/model/HarvesterPositionData.h"
#include "game/model/Saturating.h"
#include "game/model/SavedKeys.h"
#include "game/offers/AdsManager.h"
#include "game/powerups/PowerUpManager.h"
#include "game/services/AbTestingManager.h"
#include "game/tutorial/FTUEManager.h"
#include "game/upgrades/UpgradeManager.h"

namespace game {
namespace {

using C = GameEnums::CropType;
using engine::GameObject;
using engine::Handle;
using engine::Vec3;

constexpr float kLevel0FreeRidePercent = 80.0f;
constexpr float kCapacityResetDelay = 0.5f;
constexpr float kInterstitialDelay = 0.5f;
constexpr float kParkSeconds = 1.0f;
constexpr float kSmokeWhileDriving = 8.0f;
constexpr float kSmokeIdle = 1.0f;
constexpr float kBonusCoinInterval = 0.05f;
constexpr float kBonusItemInterval = 0.1f;
constexpr float kBonusEndWait = 1.5f;
constexpr double kBoundaryInterval = 1.0;
constexpr float kUpgradeParticleSeconds = 1.0f;

uint64_t KeyOf(const GameObject& go) { return (uint64_t{go.slot()} << 32) | go.generation(); }

bool Alive(uint64_t key) {
  return engine::ObjectRegistry::Resolve(static_cast<uint32_t>(key >> 32),
                                         static_cast<uint32_t>(key)) != nullptr;
}

void Erase(std::vector<Handle<GameObject>>& list, const GameObject* go) {
  std::erase_if(list, [&](const Handle<GameObject>& h) { return !h || h.get() == go; });
}

void SetCollidersEnabled(GameObject& go, bool on) {
  for (engine::Collider* c : go.GetComponents<engine::Collider>()) c->SetEnabled(on);
}

}  // namespace

// ---- Tables ----

int PlayerController::VegetableUnits(GameEnums::CropType cropType) {
  switch (cropType) {
    case C::Carrots:
      return 2;
    case C::PricklyPear:
      return 3;
    case C::Raddish:
      return 6;
    case C::BellPepper:
      return 8;
    case C::EggPlant:
      return 5;
    default:
      return 1;
  }
}

GameEnums::CropType PlayerController::CropOfVegetable(GameEnums::VegetableType type) {
  using V = GameEnums::VegetableType;
  switch (type) {
    case V::Carrot:
      return C::Carrots;
    case V::Pumpkin:
      return C::Pumpkins;
    case V::Tomato:
      return C::Tomatoes;
    case V::Pineapple:
      return C::Pineapple;
    case V::RedLettuce:
      return C::RedLettuce;
    case V::Alovera:
      return C::Alovera;
    case V::DragonFruit:
      return C::DragonFruit;
    case V::PricklyPear:
      return C::PricklyPear;
    case V::Raddish:
      return C::Raddish;
    case V::EggPlant:
      return C::EggPlant;
    case V::BellPepper:
      return C::BellPepper;
  }
  throw std::out_of_range("vegetableType " + std::to_string(static_cast<int>(type)));
}

int PlayerController::CoinBatchSize(int64_t cartValue) {
  if (cartValue < 700) return 35;
  if (cartValue < 2000) return 100;
  return Saturate(cartValue / 30);
}

Vec3 PlayerController::SlotOffset(int k, const Vec3& d, int rowCount, int colCount) {
  // A level without a stack layout stacks in a single column.
  int cols = std::max(1, colCount);
  int layer = std::max(1, rowCount) * cols;
  int a = k / cols;
  int b = k / layer;
  return Vec3(d.x * static_cast<float>(k - cols * a), d.y * static_cast<float>(b),
              d.z * static_cast<float>(std::max(1, rowCount) * b) - d.z * static_cast<float>(a));
}

// ---- Life cycle ----

void PlayerController::Awake() { steering_ = gameObject().GetComponent<JoystickMovement>(); }

void PlayerController::Start() {
  SetupDifficulty();
  if (JoystickMovement* steering = Steering()) {
    steering->OnDragStart.Add(this, &PlayerController::OnDragStart);
    steering->OnDragEnd.Add(this, &PlayerController::OnDragEnd);
  }
  cropHarvested.Add(this, &PlayerController::ManageHarvestedCropDifficulty);
  Subscribe();
  pickables.clear();
  pickablesInHarvester.clear();
  pickablesDelivered = 0;
  if (!spawnItemParent) spawnItemParent = world().FindWithTag("SpawnParent");
  if (trunkCapacity == 0) ResetCapacity();
  boundaryTask_ = StartTask(BoundaryCheck());
  started_ = true;
}

void PlayerController::OnEnable() {
  if (!started_) return;
  Subscribe();
  boundaryTask_ = StartTask(BoundaryCheck());
}

void PlayerController::OnDisable() {
  Unsubscribe();
  // The sale's task ends with the component: what it sold is paid now, and
  // the next sale is not refused for one that is no longer running.
  FlushUnpaidCoins();
  sellingHarvest = false;
  saleRunning_ = false;
  bonusSaleRunning_ = false;
}

void PlayerController::OnDestroy() { FlushUnpaidCoins(); }

void PlayerController::Subscribe() {
  if (subscribed_) return;
  subscribed_ = true;
  if (GameManager* gm = gameManager.get()) {
    gm_ = gm->handleAs<GameManager>();
    gm->UpgradeCropDifficultyTier.Add(this, &PlayerController::UpgradeCropTier);
    gm->OnLevelSuccess.Add(this, &PlayerController::OnLevelSuccess);
    gm->OnLevelStarted.Add(this, &PlayerController::OnLevelStart);
    gm->clearItemsAtStore.Add(this, &PlayerController::ClearStoreItems);
  }
  if (UpgradeManager* um = upgradeManager.get()) {
    upgrades_ = um->handleAs<UpgradeManager>();
    um->onUpgradeCalled.Add(this, &PlayerController::AnimateHarvester);
  }
}

void PlayerController::Unsubscribe() {
  if (!subscribed_) return;
  subscribed_ = false;
  if (GameManager* gm = gm_.get()) {
    gm->UpgradeCropDifficultyTier.Remove(this, &PlayerController::UpgradeCropTier);
    gm->OnLevelSuccess.Remove(this, &PlayerController::OnLevelSuccess);
    gm->OnLevelStarted.Remove(this, &PlayerController::OnLevelStart);
    gm->clearItemsAtStore.Remove(this, &PlayerController::ClearStoreItems);
  }
  if (UpgradeManager* um = upgrades_.get())
    um->onUpgradeCalled.Remove(this, &PlayerController::AnimateHarvester);
}

JoystickMovement* PlayerController::Steering() const {
  if (JoystickMovement* s = steering_.get()) return s;
  return gameObject().GetComponent<JoystickMovement>();
}

// ---- Capacity ----

bool PlayerController::InfiniteCapacityActive() const {
  PowerUpManager* powerUps = powerUpManager.get();
  return powerUps && powerUps->isInfiniteCapacityActive;
}

bool PlayerController::CartRefuses() const { return IsTrunkFilled() && !InfiniteCapacityActive(); }

float PlayerController::GetTrunckFilledPercentage() const {
  if (trunkCapacity <= 0) return trunkCapacityFilled > 0 ? 100.0f : 0.0f;
  return static_cast<float>(trunkCapacityFilled) / static_cast<float>(trunkCapacity) * 100.0f;
}

float PlayerController::CartFill() const { return GetTrunckFilledPercentage() / 100.0f; }

void PlayerController::AddUnits(int units) {
  trunkCapacityFilled = SaturatingAdd(trunkCapacityFilled, units);
  if (UIManager* ui = uiManager.get()) ui->increaseCapacityThreshold.Raise(CartFill());
}

void PlayerController::ReleaseUnits(int units) {
  trunkCapacityFilled = std::max(0, trunkCapacityFilled - units);
  if (UIManager* ui = uiManager.get()) ui->decreaseCapacityThreshold.Raise(CartFill());
}

void PlayerController::ResetCapacity() {
  trunkCapacityFilled = 0;
  int extra = upgrades_ ? upgrades_->storageCapacity()
                        : Saved<int>(world().store(), keys::kStorageCapacity).Get();
  trunkCapacity = SaturatingAdd(defaultCapacity, extra);
}

int PlayerController::UnitsOfCartItem(GameObject& item) const {
  if (item.GetComponent<HayBundle>()) return kHayBundleUnits;
  auto it = pickablesData.find(KeyOf(item));
  return VegetableUnits(it == pickablesData.end() ? C::None : it->second);
}

int64_t PlayerController::ValueOf(GameObject& item) const {
  auto it = pickablesData.find(KeyOf(item));
  C crop = C::None;
  if (it != pickablesData.end())
    crop = it->second;
  else if (auto* bundle = item.GetComponent<HayBundle>())
    crop = bundle->cropType;
  EconomyManager* economy = economyManager.get();
  if (!economy) return 0;
  int64_t value = 0;
  for (const CropsEconomy& e : economy->cropsEconomies)
    if (e.cropType == crop) value += e.rewardAmount;
  return value;
}

void PlayerController::RecordCrop(GameObject& item, GameEnums::CropType cropType) {
  // Items destroyed since (sold piles, cleared fields) leave the map here,
  // so it holds only what still exists.
  if (pickablesData.size() >= 64)
    std::erase_if(pickablesData, [](const auto& e) { return !Alive(e.first); });
  pickablesData[KeyOf(item)] = cropType;
}

void PlayerController::ForgetCrop(GameObject& item) { pickablesData.erase(KeyOf(item)); }

void PlayerController::PruneLooseItems() {
  std::erase_if(pickables, [](const Handle<GameObject>& h) { return !h; });
}

// ---- Taking items in ----

GameObject* PlayerController::CartParent() const { return &gameObject(); }

Vec3 PlayerController::NextSlot() const {
  HarvesterPositionData layout;
  if (GameManager* gm = gameManager.get())
    if (LevelData* level = gm->GetCurrLevelData()) layout = level->harvesterPositionData;
  Vec3 base = HayStorePos ? HayStorePos->transform().localPosition() : Vec3(0.0f);
  int k = static_cast<int>(pickablesInHarvester.size());
  return base + SlotOffset(k, layout.deltaPos, layout.rowCount, layout.colCount);
}

void PlayerController::MoveObjectToHarvester(GameObject& item, float scale) {
  engine::TweenManager& tweens = engine::Tween::Of(world());
  Handle<GameObject> h = item.handle();
  tweens.CancelAll(h);
  Vec3 slot = NextSlot();
  Vec3 mid = (item.transform().localPosition() + slot) * 0.5f + Vec3(0.0f, 1.5f, 0.0f);
  tweens.MoveLocal(h, mid, 0.5f);
  tweens.RotateLocal(h, Vec3(0.0f), 0.7f);
  tweens.Scale(h, scale, 0.5f).delay(0.5f);
  tweens.MoveLocal(h, slot, 0.5f).delay(0.5f);
}

void PlayerController::MoveCarrotToHarvestor(GameObject& item, float height, float scale) {
  engine::TweenManager& tweens = engine::Tween::Of(world());
  Handle<GameObject> h = item.handle();
  tweens.CancelAll(h);
  Vec3 slot = NextSlot();
  tweens.MoveY(h, height, 0.25f).ease(engine::Ease::InSine).onComplete([h, slot, scale] {
    GameObject* go = h.get();
    if (!go) return;
    engine::TweenManager& t = engine::Tween::Of(go->world());
    t.MoveLocal(h, slot, 0.5f).ease(engine::Ease::InSine);
    t.Rotate(h, Vec3(0.0f), 0.5f);
    t.Scale(h, scale, 0.5f).ease(engine::Ease::InBounce);
  });
}

void PlayerController::PickHayBundle(GameObject* hay) {
  if (!hay || CartRefuses()) return;
  GameManager* gm = gameManager.get();
  bool freeRide =
      gm && (gm->IsBonusLevel() ||
             (gm->Level() == 0 && GetTrunckFilledPercentage() >= kLevel0FreeRidePercent &&
              !gm->capacityBarFTUEShown));
  if (!freeRide) AddUnits(kHayBundleUnits);
  if (gm && gm->pickablesInField > 0) --gm->pickablesInField;
  hay->transform().SetParent(&CartParent()->transform(), true);
  if (auto* bundle = hay->GetComponent<HayBundle>()) {
    bundle->DisableCollision();
    if (!pickablesData.count(KeyOf(*hay))) RecordCrop(*hay, bundle->cropType);
  }
  MoveObjectToHarvester(*hay, kCartItemScale);
  hay->transform().SetRotation(engine::QuatIdentity());
  Erase(pickables, hay);
  pickablesInHarvester.push_back(hay->handle());
}

void PlayerController::TakeVegetable(GameObject& item, GameEnums::CropType cropType) {
  SetCollidersEnabled(item, false);
  if (auto* body = item.GetComponent<engine::Rigidbody>()) world().Destroy(body);
  RecordCrop(item, cropType);
  Erase(pickables, &item);
  pickablesInHarvester.push_back(item.handle());
}

void PlayerController::PickObject(GameObject* vegetable, GameEnums::CropType cropType) {
  if (!vegetable || CartRefuses()) return;
  AddUnits(VegetableUnits(cropType));
  vegetable->transform().SetParent(&CartParent()->transform(), true);
  MoveObjectToHarvester(*vegetable, kCartItemScale);
  vegetable->transform().SetLocalRotation(engine::QuatIdentity());
  TakeVegetable(*vegetable, cropType);
}

void PlayerController::PickCarrotByMagnet(GameObject* carrot, GameEnums::CropType cropType) {
  if (!carrot || !autoCollection || CartRefuses()) return;
  if (GameObject* parent = spawnItemParent.get())
    carrot->transform().SetParent(&parent->transform(), true);
  AddUnits(kMagnetCarrotUnits);
  carrot->transform().SetParent(&CartParent()->transform(), true);
  MoveCarrotToHarvestor(*carrot, kMagnetRiseHeight, kCartItemScale);
  carrot->transform().SetLocalRotation(engine::QuatIdentity());
  TakeVegetable(*carrot, cropType);
}

const std::string* PlayerController::GetBundleTemplate(GameEnums::CropType cropType) const {
  for (const BundleTemplateData& entry : bundleTemplates)
    if (entry.cropType == cropType) return &entry.bundleTemplate;
  return nullptr;
}

GameObject* PlayerController::CreateBundle(const Vec3& point, GameEnums::CropType cropType) {
  const std::string* path = GetBundleTemplate(cropType);
  if (!path) return nullptr;
  GameObject* parent = spawnItemParent.get();
  GameObject* bundle =
      engine::ObjectTemplate::Instantiate(world(), *path, parent ? &parent->transform() : nullptr);
  bundle->transform().SetPosition(point);
  if (auto* hay = bundle->GetComponent<HayBundle>()) hay->cropType = cropType;
  RecordCrop(*bundle, cropType);
  PruneLooseItems();
  pickables.push_back(bundle->handle());
  return bundle;
}

GameObject* PlayerController::CreateBundle(GameEnums::CropType cropType, const Vec3& point) {
  if (point == Vec3(0.0f)) {
    Vec3 at = HaySpawnPos ? HaySpawnPos->transform().position() : transform().position();
    GameObject* bundle = CreateBundle(at, cropType);
    if (bundle && CartRefuses())
      if (auto* hay = bundle->GetComponent<HayBundle>()) hay->PopOut();
    return bundle;
  }
  GameObject* bundle = CreateBundle(point, cropType);
  PickHayBundle(bundle);
  return bundle;
}

GameObject* PlayerController::CreatePickableAtPosition(const Vec3& point,
                                                       GameEnums::VegetableType type) {
  // Checked before anything is created, so a bad value leaves nothing behind.
  C crop = autoCollection ? CropOfVegetable(type) : C::None;
  VegetableManager* vegetables = vegetableManager.get();
  const std::string* path = vegetables ? vegetables->GetVegetableObjectTemplate(type) : nullptr;
  if (!path) return nullptr;
  GameObject* parent = spawnItemParent.get();
  GameObject* item =
      engine::ObjectTemplate::Instantiate(world(), *path, parent ? &parent->transform() : nullptr);
  item->transform().SetPosition(point);
  item->transform().SetRotation(engine::QuatIdentity());
  if (auto* pickable = item->GetComponent<Pickable>()) pickable->harvested = true;
  if (!autoCollection) {
    if (world().random().Range(0, 2) == 1) {
      item->AddComponent<engine::Rigidbody>();
      PruneLooseItems();
      pickables.push_back(item->handle());
      return item;
    }
    std::string name(GameEnums::Name(type));
    crop = name.find("Pumpkin") != std::string::npos  ? C::Pumpkins
           : name.find("Tomato") != std::string::npos ? C::Tomatoes
                                                      : C::Carrots;
  }
  if (CartRefuses()) {
    // Refused: it stays where it was made, as a loose item.
    PruneLooseItems();
    pickables.push_back(item->handle());
    return item;
  }
  PickObject(item, crop);
  return item;
}

// ---- Selling ----

std::pair<bool, float> PlayerController::CheckIfItNeedsToEmptyHarvester() const {
  return {!pickablesInHarvester.empty(), animationTimeForSelling};
}

void PlayerController::ShiftHarvestToStore(GameObject* anchor) {
  if (sellingHarvest) return;
  sellingHarvest = true;
  GameManager* gm = gameManager.get();
  if (gm && gm->IsBonusLevel()) {
    StartTask(SellBonusCropsEffect(nullptr));
    return;
  }
  // Back before a sale cut short has finished its item: that sale carries
  // on here. A second one would sell the same items again.
  store = anchor ? anchor->handle() : nullptr;
  if (saleRunning_) return;
  StartTask(MoveHarvestToStore());
}

int64_t PlayerController::UnpaidCoins() const {
  // Selling factors such as 1.3 sit just below their decimal value as floats;
  // the small margin keeps whole results whole.
  double coins =
      std::floor(static_cast<double>(saleValue_) * static_cast<double>(saleFactor_) + 1e-4);
  return std::max<int64_t>(0, static_cast<int64_t>(coins) - salePaid_);
}

void PlayerController::PayCoins(int64_t coins, bool last, int64_t total) {
  salePaid_ += coins;
  coinsEarnedBySales_ += coins;
  CoinSpawnManager* flights = coinSpawnManager.get();
  if (!flights) {
    CoinSpawnManager::CreditNow(world(), economyManager.get(), coins);
    return;
  }
  if (last)
    flights->SpawnLastSellingCoin(Saturate(coins), Saturate(total));
  else
    flights->StartSpawnSellingCoins(Saturate(coins));
}

void PlayerController::FlushUnpaidCoins() {
  int64_t coins = UnpaidCoins();
  if (coins <= 0) return;
  salePaid_ += coins;
  coinsEarnedBySales_ += coins;
  if (CoinSpawnManager* flights = coinSpawnManager.get())
    flights->AddCoins(Saturate(coins));
  else
    CoinSpawnManager::CreditNow(world(), economyManager.get(), coins);
}

engine::Task PlayerController::MoveHarvestToStore() {
  saleRunning_ = true;
  CallHook(hooks.logCropsSell, trunkCapacityFilled, trunkCapacity);
  animationTimeForSelling = trunkCapacity >= trunkCapacityFilled && trunkCapacity > 0
                                ? maxAnimationSellingTime *
                                      static_cast<float>(trunkCapacityFilled) /
                                      static_cast<float>(trunkCapacity)
                                : maxAnimationSellingTime;
  std::erase_if(pickablesInHarvester, [](const Handle<GameObject>& h) { return !h; });
  size_t count = pickablesInHarvester.size();
  float perItem = count > 0 ? animationTimeForSelling / static_cast<float>(count) : 0.0f;
  OnCartEmptied.Raise();

  int64_t cartValue = 0;
  for (const Handle<GameObject>& h : pickablesInHarvester)
    if (GameObject* item = h.get()) cartValue += ValueOf(*item);
  spawnCoinsAfterSellingAmount = CoinBatchSize(cartValue);
  GameManager* gm = gameManager.get();
  saleFactor_ = gm ? gm->sellingFactor : 1.0f;
  saleValue_ = 0;
  salePaid_ = 0;
  int64_t batch = 0;
  engine::TweenManager& tweens = engine::Tween::Of(world());
  float flight = perItem * 2.5f;

  while (!pickablesInHarvester.empty()) {
    Handle<GameObject> h = pickablesInHarvester.back();
    GameObject* item = h.get();
    if (!item) {
      pickablesInHarvester.pop_back();
      continue;
    }
    GameObject* pile = store.get();
    Vec3 target = pile ? pile->transform().position() : transform().position();
    Vec3 from = item->transform().position();
    tweens.CancelAll(h);
    tweens.Move(h, (from + target) * 0.5f + Vec3(0.0f, 3.0f, 0.0f), flight);
    engine::Random& random = world().random();
    Vec3 spot = target + Vec3(random.Range(-1.0f, 1.0f), 0.0f, random.Range(-1.0f, 1.0f));
    tweens.Move(h, spot, flight).delay(flight).ease(engine::Ease::InOutSine);
    tweens.Scale(h, 0.5f, perItem);
    if (pile) item->transform().SetParent(&pile->transform(), true);
    ++pickablesDelivered;

    co_await engine::WaitForSeconds(perItem);

    int64_t value = 0;
    if (GameObject* sold = h.get()) {
      value = ValueOf(*sold);
      ReleaseUnits(UnitsOfCartItem(*sold));
      ForgetCrop(*sold);
    }
    saleValue_ += value;
    batch += value;
    std::erase_if(pickablesInHarvester, [&](const Handle<GameObject>& e) { return !e || e == h; });
    Saved<int> tutorial(world().store(), keys::kMoveToUpgradeShop);
    if (tutorial.Get() == 0) {
      tutorial.Set(1);
      if (FTUEManager* ftue = ftueManager.get()) ftue->state = FTUEManager::kGoToUpgradeStation;
    }
    if (batch >= spawnCoinsAfterSellingAmount) {
      PayCoins(UnpaidCoins(), false, 0);
      batch = 0;
    }
    if (!sellingHarvest) break;
  }

  PayCoins(UnpaidCoins(), true, salePaid_ + UnpaidCoins());
  saleValue_ = 0;
  salePaid_ = 0;
  saleRunning_ = false;
  gm = gameManager.get();
  if (!gm || !gm->isLoadingNextLevel)
    if (JoystickMovement* steering = Steering()) steering->SetEnabled(true);
  if (gm && gm->Level() == 0 && !isFirstSaleDone) {
    isFirstSaleDone = true;
    if (FTUEManager* ftue = ftueManager.get()) ftue->needToShowArrowForUpgrade = true;
  }
  sellingHarvest = false;
  Invoke(
      "CheckForInterstitialAd", [this] { CheckForInterstitialAd(); }, kInterstitialDelay);
}

void PlayerController::StopShiftToStore(GameObject*) {
  PowerUpManager* powerUps = powerUpManager.get();
  if (pickablesInHarvester.empty() && !(powerUps && powerUps->IsAnyPowerUpEnabled()))
    CallHook(hooks.showRatingPrompt);
  if (sellingHarvest) {
    sellingHarvest = false;
    if (GameObject* coins = goldCoinParticles.get()) coins->SetActive(false);
  }
}

void PlayerController::SellBonusCrops(std::function<void()> onDone) {
  StartTask(SellBonusCropsEffect(std::move(onDone)));
}

engine::Task PlayerController::SellBonusCropsEffect(std::function<void()> onDone) {
  Handle<PlayerController> self = handleAs<PlayerController>();
  // The level's end can ask for a sale while the selling point's is still
  // streaming: it waits for that one instead of paying the cart twice.
  co_await engine::WaitWhile([this] { return bonusSaleRunning_; });
  bonusSaleRunning_ = true;
  std::erase_if(pickablesInHarvester, [](const Handle<GameObject>& h) { return !h; });
  size_t n = pickablesInHarvester.size();
  if (n > 0) {
    GameManager* gm = gameManager.get();
    double m = gm ? gm->GetBonusRewardAfterMultiplier() : 0.0;
    int coins = Saturate(static_cast<int64_t>(m * static_cast<double>(n)));
    coinsEarnedBySales_ += coins;
    if (CoinSpawnManager* flights = coinSpawnManager.get()) {
      Vec3 screen(0.0f);
      if (engine::Camera* camera = engine::Camera::main(world()))
        screen = camera->WorldToScreenPoint(transform().position());
      flights->StartSpawnFactoryCoins(kBonusCoinInterval, static_cast<int>(2 * n), coins,
                                      Vec3(screen.x, screen.y, 0.0f));
    } else {
      CoinSpawnManager::CreditNow(world(), economyManager.get(), coins);
    }
    while (!pickablesInHarvester.empty()) {
      Handle<GameObject> h = pickablesInHarvester.back();
      pickablesInHarvester.pop_back();
      if (GameObject* item = h.get()) {
        item->SetActive(false);
        ForgetCrop(*item);
        // Sold and never shown again: kept, every bonus level would add its cart to the scene.
        world().Destroy(item);
      }
      co_await engine::WaitForSeconds(kBonusItemInterval);
    }
    co_await engine::WaitForSeconds(kBonusEndWait);
  }
  // Over: a sale that stays marked as running would make the next level's
  // first sale be ignored.
  bonusSaleRunning_ = false;
  sellingHarvest = false;
  if (onDone) onDone();
  if (self)
    Invoke(
        "CheckForInterstitialAd", [this] { CheckForInterstitialAd(); }, kInterstitialDelay);
}

void PlayerController::CheckForInterstitialAd() {
  JoystickMovement* steering = Steering();
  bool dragging = steering && steering->isBeingDraggged;
  if (pickablesInHarvester.empty() && !dragging && AbTestingManager::AbConfig.ab_ads_placement == 1)
    if (AdsManager* ads = adsManager.get()) ads->ShowInterstitial();
}

// ---- Clearing ----

void PlayerController::OnLevelStart() {
  pickablesDelivered = 0;
  coinsEarnedBySales_ = 0;
  Invoke(
      "ResetCapacity", [this] { ResetCapacity(); }, kCapacityResetDelay);
}

void PlayerController::OnLevelSuccess() {
  pickablesDelivered = 0;
  if (GameObject* parent = spawnItemParent.get())
    for (engine::Transform* child : parent->transform().children())
      world().Destroy(&child->gameObject());
  PruneLooseItems();
  if (UIManager* ui = uiManager.get()) ui->resetMasteryThreshold.Raise();
}

void PlayerController::ClearStoreItems() { StartTask(ClearStoreItemsTask()); }

engine::Task PlayerController::ClearStoreItemsTask() {
  co_await engine::WaitForSeconds(1.0);
  // Before the first sale there is no pile to clear.
  if (GameObject* pile = store.get())
    for (engine::Transform* child : pile->transform().children())
      child->gameObject().SetActive(false);
}

void PlayerController::DestroyHarvest() { StartTask(DestroyHarvestTask()); }

engine::Task PlayerController::DestroyHarvestTask() {
  OnCartEmptied.Raise();
  engine::Log::Info("Selling pickable count: ", pickablesInHarvester.size());
  std::vector<Handle<GameObject>> items = pickablesInHarvester;
  for (const Handle<GameObject>& h : items) {
    if (GameObject* item = h.get()) {
      ForgetCrop(*item);
      world().Destroy(item);
    }
    co_await engine::NextFrame();
  }
  pickablesInHarvester.clear();
  trunkCapacityFilled = 0;
  if (UIManager* ui = uiManager.get()) ui->resetCapacityThreshold.Raise();
}

void PlayerController::DestroyHayBundles() {
  for (auto* list : {&pickables, &pickablesInHarvester}) {
    for (const Handle<GameObject>& h : *list)
      if (GameObject* item = h.get()) {
        ForgetCrop(*item);
        world().Destroy(item);
      }
    list->clear();
  }
}

// ---- Movement ----

void PlayerController::ToggleMovement(bool toggle) {
  JoystickMovement* steering = Steering();
  if (!steering) return;
  if (!toggle) steering->StopHarvester();
  steering->SetEnabled(toggle);
}

void PlayerController::StopHarvesterMovement() {
  if (JoystickMovement* steering = Steering()) steering->StopHarvester();
}

float PlayerController::GetFuelMultiplier() const { return AskHook(hooks.fuelMultiplier, 1.0f); }

float PlayerController::GetFuelProvidedMultiplier() const {
  return AskHook(hooks.fuelProvidedPercentage, 100.0f);
}

// ---- Crop difficulty ----

float& PlayerController::DifficultyRef(int index) {
  float* order[kDifficultyCount] = {&wheatDif,     &carrotsDif,   &pumpkinDif,     &tomatoesDif,
                                    &sugarcaneDif, &sunflowerDif, &tulipDif,       &pineAppleDif,
                                    &lettuceDif,   &cottonDif,    &aloveraDif,     &dragonFruitDif,
                                    &eggPlantDif,  &raddishDif,   &pricklyPearDif, &bellPepperDif};
  return *order[index];
}

void PlayerController::SetupDifficulty() {
  std::vector<float> values;
  if (AbTestingManager* ab = abTestingManager.get()) values = ab->GetDifficultyValues();
  // A short progression keeps the factors it does not name.
  for (int i = static_cast<int>(values.size()); i < kDifficultyCount; ++i)
    values.push_back(DifficultyRef(i));
  GameManager* gm = gameManager.get();
  if (gm && gm->CropDifficultyTier() > 0) {
    Saved<float> base(world().store(), keys::kCropDifficultyBase);
    // A save without the tier's base keeps the progression's first factor
    // rather than reading 0, which would stop the harvester in every crop.
    if (base.Exists()) values[0] = base.Get();
    for (int i = 1; i < kDifficultyCount; ++i)
      values[i] = values[i - 1] * (100.0f - increaseDifficultyWithinTier) / 100.0f;
  }
  for (int i = 0; i < kDifficultyCount; ++i) DifficultyRef(i) = values[i];
}

void PlayerController::UpgradeCropTier() {
  Saved<float>(world().store(), keys::kCropDifficultyBase)
      .Set(bellPepperDif * (100.0f - increaseDifficultyAterTier) / 100.0f);
  SetupDifficulty();
}

bool PlayerController::SlowsTheHarvester(GameEnums::CropType cropType) {
  return cropType != C::Bonus && cropType != C::ColoredGrass && cropType != C::None;
}

float PlayerController::DifficultyOf(GameEnums::CropType cropType) const {
  switch (cropType) {
    case C::Wheat:
      return wheatDif;
    case C::Carrots:
      return carrotsDif;
    case C::Pumpkins:
      return pumpkinDif;
    case C::Tomatoes:
      return tomatoesDif;
    case C::SugarCane:
      return sugarcaneDif;
    case C::Sunflower:
      return sunflowerDif;
    case C::RedTulips:
    case C::YellowTulips:
    case C::PinkTulips:
    case C::IndigoTulips:
      return tulipDif;
    case C::Pineapple:
      return pineAppleDif;
    case C::RedLettuce:
      return lettuceDif;
    case C::Cotton:
      return cottonDif;
    case C::Alovera:
      return aloveraDif;
    case C::DragonFruit:
      return dragonFruitDif;
    case C::EggPlant:
      return eggPlantDif;
    case C::Raddish:
      return raddishDif;
    case C::PricklyPear:
      return pricklyPearDif;
    case C::BellPepper:
      return bellPepperDif;
    default:
      return 1.0f;
  }
}

void PlayerController::ManageHarvestedCropDifficulty(GameEnums::CropType crop) {
  JoystickMovement* steering = Steering();
  if (!steering) return;
  float defaultSpeed = steering->GetDefaultMovingSpeed();
  if (crop != currentCropType || isTimeForNewCallCompleted) {
    currentCropType = crop;
    isTimeForNewCallCompleted = false;
    float speed = defaultSpeed;
    PowerUpManager* powerUps = powerUpManager.get();
    if (SlowsTheHarvester(crop) && !(powerUps && powerUps->isInfiniteDamageActive)) {
      float power = upgrades_ ? upgrades_->powerFactor()
                              : Saved<float>(world().store(), keys::kPowerFactor).Get();
      speed = power / 200.0f * defaultSpeed * DifficultyOf(crop);
    }
    steering->SetMovingSpeed(std::min(speed, defaultSpeed));
    Invoke(
        "ResetDifficultyTimer", [this] { isTimeForNewCallCompleted = true; }, delay);
  }
  speedRatioOfHarvester = defaultSpeed > 0.0f ? steering->GetMovingSpeed() / defaultSpeed : 0.0f;
  PlayHaptic(speedRatioOfHarvester > 0.7f   ? HapticKind::LightImpact
             : speedRatioOfHarvester > 0.5f ? HapticKind::MediumImpact
                                            : HapticKind::RigidImpact);
}

void PlayerController::PlayHaptic(HapticKind kind) { CallHook(hooks.playHaptic, kind); }

// ---- Shops ----

void PlayerController::TransitionCamera(const CameraSetupData& setup) {
  if (auto* follow = followCamera.get()) follow->StopFollowing();
  if (CameraManager* cameras = cameraManager.get()) cameras->SetupCamera(setup);
  if (JoystickMovement* steering = Steering()) steering->OnDragEnd.Raise();
}

void PlayerController::TransitionCameraToUpgradeShop() { TransitionCamera(UpgradeShopCamera); }
void PlayerController::TransitionCameraToModificationShop() { TransitionCamera(ShopCamera); }
void PlayerController::TransitionCameraToWorkerShop() { TransitionCamera(WorkerCamera); }

void PlayerController::Park(GameObject* spot) {
  StopHarvesterMovement();
  if (!spot) return;
  engine::TweenManager& tweens = engine::Tween::Of(world());
  Handle<GameObject> self = gameObject().handle();
  tweens.Move(self, spot->transform().position(), kParkSeconds);
  tweens.Rotate(self, spot->transform().eulerAngles(), kParkSeconds);
}

void PlayerController::ParkAtUpgradeShop() { Park(harvesterPositionTransform.get()); }
void PlayerController::ParkAtModificationShop() { Park(harvesterShopPositionTransform.get()); }
void PlayerController::ParkAtWorkerShop() { Park(harvesterWorkerShopPositionTransform.get()); }

void PlayerController::ShowUpgradePanel() {
  if (GameManager* gm = gameManager.get()) gm->ShowHarvestUpgradeScreen();
  if (JoystickMovement* steering = Steering()) steering->SetEnabled(false);
}
void PlayerController::ShowModificationPanel() {
  if (GameManager* gm = gameManager.get()) gm->ShowHarvestModificationScreen();
  if (JoystickMovement* steering = Steering()) steering->SetEnabled(false);
}
void PlayerController::ShowWorkerPanel() {
  if (GameManager* gm = gameManager.get()) gm->ShowWorkerShopScreen();
  if (JoystickMovement* steering = Steering()) steering->SetEnabled(false);
}

void PlayerController::AnimateHarvester(GameEnums::UpgradeType upgradeType) {
  if (GameObject* effect = upgradeParticle.get()) {
    effect->SetActive(true);
    Handle<GameObject> h = effect->handle();
    Invoke(
        "HideUpgradeParticle",
        [h] {
          if (GameObject* e = h.get()) e->SetActive(false);
        },
        kUpgradeParticleSeconds);
  }
  if (upgradeType != GameEnums::UpgradeType::StorageCapacity) return;
  int extra = upgrades_ ? upgrades_->storageCapacity()
                        : Saved<int>(world().store(), keys::kStorageCapacity).Get();
  trunkCapacity = SaturatingAdd(defaultCapacity, extra);
  if (UIManager* ui = uiManager.get()) ui->increaseCapacityThreshold.Raise(CartFill());
}

// ---- Drag feedback and boundary ----

void PlayerController::OnDragStart() {
  if (SmokeEmitter* smoke = smokeParticles.get()) smoke->rateOverTime = kSmokeWhileDriving;
  if (auto* follow = followCamera.get()) follow->StartFollowing();
}

void PlayerController::OnDragEnd() {
  if (SmokeEmitter* smoke = smokeParticles.get()) smoke->rateOverTime = kSmokeIdle;
}

engine::Task PlayerController::BoundaryCheck() {
  while (true) {
    std::vector<engine::RaycastHit> hits = engine::Physics::RaycastAll(
        world(), transform().position(), transform().forward(), distanceFromBoundary,
        engine::kAllLayers, engine::QueryTriggers::Collide);
    // Any boundary among the hits counts, whatever order they come in.
    bool seen = false;
    bool ahead = false;
    for (const engine::RaycastHit& hit : hits) {
      GameObject* go = hit.gameObject();
      if (!go || go == &gameObject() || go->transform().IsChildOf(transform())) continue;
      seen = true;
      if (go->CompareTag("Boundary") || go->CompareTag("PlatformEntry")) ahead = true;
    }
    if (PowerUpManager* powerUps = powerUpManager.get(); powerUps && seen)
      powerUps->SetBoundaryAhead(ahead);
    co_await engine::WaitForSeconds(kBoundaryInterval);
  }
}

}  // namespace game

/*
 * Keeps the coin and gem balances in the key-value store and holds the price tables other code
 * reads. Adding or spending reads the stored balance afresh, saves the new one and then raises the
 * event; what a level spends is written just before, so one save carries both. Prices start as
 * scene settings and are overwritten from the experiment tables on the first enable. The four
 * cutter lists can later be rebuilt by formula for a harvester tier, and a tier upgrade first
 * stores the base prices it derives from the old lists.
 */
#include "game/economy/EconomyManager.h"

#include "engine/core/Log.h"
#include "engine/scene/SingleInstance.h"
#include "engine/scene/World.h"
#include "game/model/Saturating.h"
#include "game/model/SavedKeys.h"
#include "game/services/AbTestingManager.h"

namespace game {

using GameEnums::CropType;
using GameEnums::UpgradeType;

EconomyManager::EconomyManager(const EconomySettings& s) : EconomySettings(s) {}

void EconomyManager::Awake() {
  engine::ClaimInstance(instance, this);
  Coins();
  // Coins still held here come from a shop visit that never reached its credit, so they are paid
  // now; zero skips a needless save.
  coinsForIAPSession = Saved<int>(store(), keys::kCoinsForIAPSession);
  if (coinsForIAPSession != 0) CreditBundleCoins();
}

void EconomyManager::OnEnable() {
  // The experiments manager is handed over once every manager of the scene
  // has woken; the prices come from its tables before anyone else starts.
  if (abValuesAssigned_) return;
  // Enabling the component again must not put the table prices back over those rebuilt for a tier.
  abValuesAssigned_ = true;
  AssignAbTestingValues();
}

void EconomyManager::OnDestroy() { engine::ReleaseInstance(instance, this); }

engine::KeyValueStore& EconomyManager::store() const { return world().store(); }

// ---- Currencies ----

int EconomyManager::Coins() {
  _coins = Saved<int>(store(), std::string(keys::kCoins.name), initialCoins).Get();
  analyticsBasedCoins = _coins;
  return _coins;
}

// Saves but raises no event; the methods below that change the balance raise it themselves once
// _coins is up to date.
void EconomyManager::SetCoins(int value) {
  Saved<int>(store(), std::string(keys::kCoins.name), initialCoins).Set(value);
  _coins = value;
}

int EconomyManager::Gems() {
  _gems = Saved<int>(store(), std::string(keys::kGems.name), initialGems).Get();
  return _gems;
}

void EconomyManager::SetGems(int value) {
  Saved<int>(store(), std::string(keys::kGems.name), initialGems).Set(value);
  _gems = value;
}

void EconomyManager::AddCoins(int coins) {
  SetCoins(SaturatingAdd(Coins(), coins));
  analyticsBasedCoins = SaturatingAdd(analyticsBasedCoins, coins);
  coinsValueChanged.Raise(_coins);
}

void EconomyManager::SubtractCoins(int coins) {
  // Noted before the balance is set, because that is the step that saves. The other way round, the
  // spending would wait for some later save.
  NoteSpending(keys::kCoinsSpentInLevel, coins);
  SetCoins(SaturatingSub(Coins(), coins));
  coinsValueChanged.Raise(_coins);
}

// Leaves the level's spending count alone, since nothing was bought with these coins.
void EconomyManager::ResetCoins() {
  SetCoins(0);
  coinsValueChanged.Raise(_coins);
}

void EconomyManager::AddGems(int gems) {
  int before = Gems();
  SetGems(SaturatingAdd(before, gems));
  // Counts what the balance really gained, not what was asked for: 5 below the int limit, adding
  // 10 counts 5. The subtraction is done in 64 bits.
  gemsAddedInSession += int64_t{_gems} - before;
  gemsValueChanged.Raise(_gems);
}

bool EconomyManager::SubtractGems(int gems) {
  // Gems() also refreshes _gems, which the subtraction below relies on. Past this test 0 <= gems
  // <= _gems holds, so the plain subtraction can neither overflow nor go below zero.
  if (gems < 0 || Gems() < gems) {
    engine::Log::Warn("EconomyManager: cannot take ", gems, " gems from ", _gems,
                      "; nothing taken");
    return false;
  }
  NoteSpending(keys::kGemsSpentInLevel, gems);
  SetGems(_gems - gems);
  gemsSubtractedInSession += gems;
  gemsValueChanged.Raise(_gems);
  return true;
}

void EconomyManager::AddPaidCoins(int coins) {
  // Bought coins count as negative spending: after spending 300 and buying 200, the level's net
  // spending is 100.
  NoteSpending(keys::kCoinsSpentInLevel, -coins);
  AddCoins(coins);
}

void EconomyManager::AddPaidGems(int gems) {
  NoteSpending(keys::kGemsSpentInLevel, -gems);
  AddGems(gems);
}

// The balance and its event are untouched here; several bundles in one visit add up until
// CreditBundleCoins pays them together.
void EconomyManager::HoldBundleCoins(int coins) {
  coinsForIAPSession = SaturatingAdd(coinsForIAPSession, coins);
  Saved<int>(store(), keys::kCoinsForIAPSession).Write(coinsForIAPSession);
}

void EconomyManager::CreditBundleCoins() {
  int coins = coinsForIAPSession;
  coinsForIAPSession = 0;
  // Cleared in the same save as the credit, so they are paid exactly once.
  Saved<int>(store(), keys::kCoinsForIAPSession).Write(0);
  AddPaidCoins(coins);
}

void EconomyManager::NoteSpending(const IntKey& key, int amount) {
  // Written only: the balance change that follows saves the store.
  Saved<int> spent(store(), key);
  spent.Write(SaturatingAdd(spent.Get(), amount));
}

// Can be negative, when more was bought in the level than spent.
int EconomyManager::CoinsSpentInLevel() const {
  return Saved<int>(store(), keys::kCoinsSpentInLevel);
}
int EconomyManager::GemsSpentInLevel() const {
  return Saved<int>(store(), keys::kGemsSpentInLevel);
}

void EconomyManager::ResetLevelSpending() {
  Saved<int>(store(), keys::kCoinsSpentInLevel).Write(0);
  // Set, unlike Write, saves the store, so this second line also saves the coin count cleared
  // above.
  Saved<int>(store(), keys::kGemsSpentInLevel).Set(0);
}

// ---- Crop rewards ----

int EconomyManager::GetCroppPrice(CropType cropType) const {
  // A crop without an entry pays 0, which is also the result for every crop while the table is
  // empty.
  for (const CropsEconomy& entry : cropsEconomies)
    if (entry.cropType == cropType) return entry.rewardAmount;
  return 0;
}

void EconomyManager::SetCroppPrice(CropType cropType, int reward) {
  // Red tulips stand for the whole tulip family in the level data.
  if (cropType == CropType::RedTulips) {
    // Another tulip colour passed in by itself changes only its own entry, through the loop
    // further down.
    for (CropsEconomy& entry : cropsEconomies)
      if (entry.cropType == CropType::RedTulips || entry.cropType == CropType::YellowTulips ||
          entry.cropType == CropType::PinkTulips || entry.cropType == CropType::IndigoTulips)
        entry.rewardAmount = reward;
    return;
  }
  for (CropsEconomy& entry : cropsEconomies)
    if (entry.cropType == cropType) {
      entry.rewardAmount = reward;
      return;
    }
}

// ---- Upgrade prices ----

std::vector<Upgrade>* EconomyManager::GetUpgradeCostData(UpgradeType type) {
  switch (type) {
    case UpgradeType::RotationSpeed:
      return &rotationSpeedUpgrades;
    case UpgradeType::WheelSize:
      return &radiusOfHeadUpgrades;
    case UpgradeType::NumberOfBlades:
      return &numberOfSpikesPerRingUpgrades;
    case UpgradeType::NumberOfRings:
      return &numberOfRingsUpgrades;
    case UpgradeType::StorageCapacity:
      return &storageCapacityUpgrades;
    case UpgradeType::TruckSpeed:
      return &truckSpeedUpgrades;
  }
  return nullptr;
}

void EconomyManager::SetUpgradeCosts(UpgradeType type, const std::vector<int>& cost) {
  std::vector<Upgrade>* list = GetUpgradeCostData(type);
  if (!list) return;
  // A short cost table leaves the remaining levels at their scene prices.
  if (cost.size() < list->size())
    engine::Log::Warn("EconomyManager: ", cost.size(), " costs for the ", list->size(),
                      " levels of ", GameEnums::Name(type), "; the rest keep their prices");
  // Only prices are replaced, powers stay; costs beyond the list's last level are ignored.
  for (size_t i = 0; i < list->size() && i < cost.size(); ++i) (*list)[i].price = cost[i];
}

void EconomyManager::AssignAbTestingValues() {
  AbTestingManager* ab = abTestingManager.get();
  if (!ab) {
    engine::Log::Error(
        "EconomyManager: no AbTestingManager; the scene prices stay and crops pay nothing");
    return;
  }
  cropsEconomies = ab->GetEconomyCropsValues();
  // Without worker data the scene's worker prices stay in force.
  if (const WorkerAbTestData* workers = ab->GetWorkerPriceData()) {
    workerUnlockPrice = workers->workerUnlockPrice;
    workerUpgrades = workers->workerUpgrades;
  }
  // Walks the enum by number, so UpgradeType's values must run from 0 without gaps.
  for (int t = 0; t < GameEnums::Count<UpgradeType>(); ++t) {
    auto type = static_cast<UpgradeType>(t);
    if (const std::vector<int>* cost = ab->GetHarvesterUpgradeCost(type))
      SetUpgradeCosts(type, *cost);
    else
      engine::Log::Warn("EconomyManager: no upgrade costs for ", GameEnums::Name(type),
                        "; the scene prices stay");
  }
}

float EconomyManager::TierPowerFactor() {
  Saved<float> tierPower(store(), keys::kBasePowerFactorForTier);
  // A saved tier factor wins over the current one, so prices and powers don't shift within a tier
  // as the power factor changes.
  if (tierPower.Exists()) return tierPower.Get();
  float now = Saved<float>(store(), keys::kPowerFactor).Get();
  // Pin it for a tier reached before it was kept, so later starts agree.
  if (Saved<int>(store(), keys::kUpgradeTier).Get() > 0) tierPower.Write(now);
  return now;
}

void EconomyManager::UpdatePriceOfUpgrades(std::vector<Upgrade>& list, int baseValue) {
  UpdatePriceOfUpgrades(list, baseValue, TierPowerFactor());
}

void EconomyManager::UpdatePriceOfUpgrades(std::vector<Upgrade>& list, int baseValue,
                                           float powerFactor) {
  if (list.empty()) return;
  // 32-bit float throughout, each result truncated, so every build agrees on the powers.
  const float basePower = incrementInBasePowerFactor / 100.0f;
  const float growth = static_cast<float>(incrementInPowerFactor + 100) / 100.0f;
  list[0].power = TruncToInt(basePower * powerFactor);
  list[0].price = baseValue;
  // The price step grows by one priceChangePerUpgrade per level: base 100 and change 50 give 100,
  // 150, 250, 400. Power grows from the already truncated value before it: with an increment of
  // 20, 10 gives 12, then 14 (from 14.4).
  for (size_t k = 1; k < list.size(); ++k) {
    int step = SaturatingMul(static_cast<int>(k), priceChangePerUpgrade);
    list[k].price = SaturatingAdd(list[k - 1].price, step);
    list[k].power = TruncToInt(growth * static_cast<float>(list[k - 1].power));
  }
}

void EconomyManager::SetPricesofUpgrades() {
  // Read once, so all four lists are built from the same factor. Storage and truck prices are not
  // tied to the tier and keep their values.
  float powerFactor = TierPowerFactor();
  UpdatePriceOfUpgrades(numberOfRingsUpgrades, BaseValueForRings(), powerFactor);
  UpdatePriceOfUpgrades(numberOfSpikesPerRingUpgrades, BaseValueForSpikes(), powerFactor);
  UpdatePriceOfUpgrades(rotationSpeedUpgrades, BaseValueForRotationSpeed(), powerFactor);
  UpdatePriceOfUpgrades(radiusOfHeadUpgrades, BaseValueForRadius(), powerFactor);
}

namespace {

// A new tier starts at 80 % of the price that ended the previous one.
void WriteNextBase(engine::KeyValueStore& store, const IntKey& key,
                   const std::vector<Upgrade>& list) {
  // An empty list has no last price, so its stored base stays as it was; otherwise a last price of
  // 250 gives a new base of 200.
  if (list.empty()) return;
  Saved<int>(store, key).Write(TruncToInt(0.8f * static_cast<float>(list.back().price)));
}

}  // namespace

void EconomyManager::UpgradeTier() {
  engine::KeyValueStore& s = store();
  // These must come before SetPricesofUpgrades, which overwrites the last prices they are taken
  // from.
  WriteNextBase(s, keys::kBaseValueForRings, numberOfRingsUpgrades);
  WriteNextBase(s, keys::kBaseValueForSpikes, numberOfSpikesPerRingUpgrades);
  WriteNextBase(s, keys::kBaseValueForRotationSpeed, rotationSpeedUpgrades);
  WriteNextBase(s, keys::kBaseValueForRadius, radiusOfHeadUpgrades);
  // Replaces the old tier's factor, which TierPowerFactor would otherwise go on returning when the
  // prices are rebuilt.
  Saved<float>(s, keys::kBasePowerFactorForTier).Write(Saved<float>(s, keys::kPowerFactor).Get());
  // The raised tier is already saved; its prices must not wait for someone else's save.
  s.Save();
  SetPricesofUpgrades();
}

int EconomyManager::BaseValueForRings() const {
  return Saved<int>(store(), keys::kBaseValueForRings).Get();
}
int EconomyManager::BaseValueForSpikes() const {
  return Saved<int>(store(), keys::kBaseValueForSpikes).Get();
}
int EconomyManager::BaseValueForRotationSpeed() const {
  return Saved<int>(store(), keys::kBaseValueForRotationSpeed).Get();
}
int EconomyManager::BaseValueForRadius() const {
  return Saved<int>(store(), keys::kBaseValueForRadius).Get();
}

// ---- Crop tier ----

bool EconomyManager::RestoreCropTable() {
  AbTestingManager* ab = abTestingManager.get();
  if (!ab) {
    engine::Log::Error("EconomyManager: no AbTestingManager; crop rewards not scaled for the tier");
    return false;
  }
  cropsEconomies = ab->GetEconomyCropsValues();
  return true;
}

void EconomyManager::UpdateCropEconomiesAccordingToTier() {
  int tier = Saved<int>(store(), keys::kCropDifficultyTier).Get();
  // A negative tier can only come from a damaged save; it scales nothing.
  if (tier <= 0) return;
  // Starts from the unscaled table, so a second call doesn't multiply twice; rewards set earlier
  // through SetCroppPrice are lost. A reward of 3 at tier 2 with multiplier 5 becomes 30.
  if (!RestoreCropTable()) return;
  for (CropsEconomy& entry : cropsEconomies)
    entry.rewardAmount =
        SaturatingMul(SaturatingMul(entry.rewardAmount, tier), cropEconomyTierMultiplier);
}

}  // namespace game

/*
 * Picks balancing data by experiment: the selectors in the static AbConfig index the variant
 * tables, and the lookups return the chosen rows. Awake claims the single instance; Start then
 * hooks into the kit and copies the saved selectors over whatever the kit has already loaded. When
 * the kit answers, the record is loaded and logged, selectors without a saved value go to the
 * store, and the analytics group is set. Lookups read AbConfig at the moment of the call, so late
 * remote values can change what the same call returns within one run.
 */
#include "game/services/AbTestingManager.h"

#include <sstream>

#include "engine/core/Log.h"
#include "engine/scene/SingleInstance.h"
#include "engine/scene/World.h"
#include "game/model/SavedKeys.h"
#include "game/services/ConfigFields.h"

namespace game {
namespace {

// A value in its plain default text form, as the log lines show it.
template <class T>
std::string Text(const T& value) {
  // Default stream formatting drops trailing zeros: an interstitialTimer of 90.0f comes out as
  // "90", where std::to_string would give "90.000000".
  std::ostringstream out;
  out << value;
  return out.str();
}

// Linear search on the member that `typeField` points to, which lets one function serve settings
// structs with no common base. With duplicate entries the first wins. The result points into
// `settings`, so it holds only while that vector is left unchanged.
template <class Setting, class Member>
const Setting* FirstOfType(const std::vector<Setting>& settings, Member Setting::*typeField,
                           Member type) {
  for (const Setting& s : settings)
    if (s.*typeField == type) return &s;
  return nullptr;
}

}  // namespace

// Both are static and outlive any one manager, so a new run has to reset them explicitly. Instance
// is not touched here.
void AbTestingManager::ResetRunState() {
  AbConfig = Config{};
  IsValueFetchedFromServer = false;
}

AbTestingManager::AbTestingManager(AbVariantTables tables, RemoteConfigKit& kit,
                                   AnalyticsCustomDimension& analytics)
    : tables_(std::move(tables)), kit_(&kit), analytics_(&analytics) {}

// A refused claim marks this object as the duplicate. Start checks the flag, so a second copy
// neither registers with the kit nor touches the shared record.
void AbTestingManager::Awake() { duplicate_ = !engine::ClaimPersistentInstance(Instance, this); }

void AbTestingManager::Start() {
  if (duplicate_) return;
  // Registered first: a kit that is already ready answers at once, and the
  // saved selectors copied next then win over the remote values.
  engine::Handle<AbTestingManager> self = handleAs<AbTestingManager>();
  // The callback may come long after Start, so it captures a handle instead of `this` and does
  // nothing once the handle no longer yields a manager.
  kit_->WhenInitialised([self] {
    if (AbTestingManager* manager = self.get()) manager->OnRemoteValuesReady();
  });
  // Example with a saved ab_crops_economy of 1 and a remote 3: if the kit is ready, the record
  // goes 0, 3, then 1 here. If the kit answers later, it is 1 from here on and becomes 3 at the
  // callback, while the store keeps 1.
  AssignAbTestingValuesAccordingly();
}

void AbTestingManager::OnDestroy() { engine::ReleaseInstance(Instance, this); }

// Relies on each persisted selector being an int field: std::get throws std::bad_variant_access
// for a member of another type.
void AbTestingManager::AssignAbTestingValuesAccordingly() {
  const engine::KeyValueStore& store = world().store();
  for (const ConfigField& selector : PersistedSelectors())
    if (auto saved = StoredInt(store, std::string(selector.name)))
      AbConfig.*std::get<int Config::*>(selector.member) = *saved;
}

void AbTestingManager::OnRemoteValuesReady() {
  kit_->LoadInto(AbConfig);
  // Logs what was just loaded. When this runs inside Start, the saved selectors are copied in
  // afterwards, so the difficulty shown can differ from the one finally used.
  LogUpdatedValues();
  // Set after LoadInto, so whoever sees the flag true also finds the loaded values in the record.
  IsValueFetchedFromServer = true;
  // Only keys still absent are written, so the store keeps the first values
  // this device was given. Remote values that arrive after start stay in the
  // record for the rest of the run; the next run begins on the saved ones.
  OverrideAbValuesIfAlreadyStoredInPref();
  std::string group = CustomDimensionFor(AbConfig.ab_custom_dimensions);
  analytics_->SetCustomDimension01(group);
  engine::Log::Info("A/B Group: ", group);
}

void AbTestingManager::LogUpdatedValues() const {
  engine::Log::Info("AB TESTING Updated: interstitialTimer =", Text(AbConfig.interstitialTimer));
  engine::Log::Info("AB TESTING Updated: rvInterstitialTimer =",
                    Text(AbConfig.rvInterstitialTimer));
  engine::Log::Info("AB TESTING Updated: interstitialStartLevel =",
                    Text(AbConfig.interstitialStartLevel));
  engine::Log::Info("AB TESTING Updated: interstitialStartTime =",
                    Text(AbConfig.interstitialStartTime));
  engine::Log::Info("AB TESTING Updated: ab_experiment_group=", AbConfig.ab_experiment_group);
  engine::Log::Info("AB TESTING Updated: ab_difficulty_progression=",
                    Text(AbConfig.ab_difficulty_progression));
}

// Saves what the record holds now. A selector that LoadInto left untouched is therefore saved with
// the value it already had, and from then on its key counts as present.
void AbTestingManager::OverrideAbValuesIfAlreadyStoredInPref() {
  engine::KeyValueStore& store = world().store();
  for (const ConfigField& selector : PersistedSelectors()) {
    std::string key(selector.name);
    if (store.HasKey(key)) continue;  // the first values a device holds stay for good
    Saved<int>(store, key, 0).Set(AbConfig.*std::get<int Config::*>(selector.member));
  }
}

// The range check keeps the number to one digit, so the "0" prefix gives two-digit names: 1
// becomes "experimentgroup01" and 4 "experimentgroup04". 0, the built-in default, and values
// outside 1 to 4 share the default group.
std::string AbTestingManager::CustomDimensionFor(int abCustomDimensions) {
  if (abCustomDimensions >= 1 && abCustomDimensions <= 4)
    return "experimentgroup0" + std::to_string(abCustomDimensions);
  return "defaultexperimentgroup";
}

// insert reports true only for a text not seen before, so a lookup that is repeated often logs its
// problem once per manager. The numbers are part of the text, so another bad value gets its own
// line.
void AbTestingManager::Complain(const std::string& what) {
  if (complaints_.insert(what).second) engine::Log::Warn("A/B tables: ", what);
}

// With count 3 and fallback 0, selector 2 gives 2 and selector 7 gives 0 with a warning; with
// count 0 the result is -1. Callers must test for -1 before casting the index to size_t.
int AbTestingManager::VariantIndex(const char* table, int selector, size_t count, int fallback) {
  auto inside = [count](int i) { return i >= 0 && static_cast<size_t>(i) < count; };
  if (inside(selector)) return selector;
  if (!inside(fallback)) {
    Complain(std::string(table) + " has no variant " + std::to_string(selector) +
             " nor the default " + std::to_string(fallback));
    return -1;
  }
  Complain(std::string(table) + " has no variant " + std::to_string(selector) + "; using variant " +
           std::to_string(fallback));
  return fallback;
}

// kNone is static so that the reference stays valid after the return when there is no variant to
// give.
const std::vector<CropsEconomy>& AbTestingManager::GetEconomyCropsValues() {
  static const std::vector<CropsEconomy> kNone;
  // The fallback comes from a fresh Config{}, not from AbConfig, whose value is the one that may
  // be out of range.
  int i = VariantIndex("economyAbTesting", AbConfig.ab_crops_economy,
                       tables_.economyAbTesting.size(), Config{}.ab_crops_economy);
  // Both arms are lvalues, so the conditional yields a reference to the table's own list and no
  // temporary is made.
  return i < 0 ? kNone : tables_.economyAbTesting[static_cast<size_t>(i)].cropsEconomies;
}

std::vector<float> AbTestingManager::GetDifficultyValues() {
  int i = VariantIndex("difficultyProgressions", AbConfig.ab_difficulty_progression,
                       tables_.difficultyProgressions.size(), Config{}.ab_difficulty_progression);
  if (i < 0) return {};
  return tables_.difficultyProgressions[static_cast<size_t>(i)].difficultyProgressionCropWise;
}

// Finds the factory's entry first, then the variant inside it; null means that either step found
// nothing. The warning does not name the factory, so several factories with the same gap share one
// log line. The pointer leads into tables_ and lasts as long as that list is unchanged.
const FactoryAbUnitPriceSetting* AbTestingManager::GetFactoryPriceSetting(
    GameEnums::FactoryType type) {
  const FactoryTypeAbSetting* entry =
      FirstOfType(tables_.factoryAbSettings, &FactoryTypeAbSetting::factoryType, type);
  if (!entry) return nullptr;
  int i = VariantIndex("factoryAbSettings", AbConfig.ab_factory_unit_price,
                       entry->FactoryAbSettings.size(), Config{}.ab_factory_unit_price);
  return i < 0 ? nullptr : &entry->FactoryAbSettings[static_cast<size_t>(i)];
}

const FactoryAbGemSetting* AbTestingManager::GetFactoryGemSetting(GameEnums::FactoryType type) {
  const FactoryType2AbSetting* entry =
      FirstOfType(tables_.factoryAbGemSettings, &FactoryType2AbSetting::factoryType, type);
  if (!entry) return nullptr;
  int i = VariantIndex("factoryAbGemSettings", AbConfig.ab_factory_gem_economy,
                       entry->FactoryAbGemSettings.size(), Config{}.ab_factory_gem_economy);
  return i < 0 ? nullptr : &entry->FactoryAbGemSettings[static_cast<size_t>(i)];
}

// The built-in default here is 1, not 0: with three placements, selector 9 falls back to the
// second one.
const PlacementEntitiesSetting* AbTestingManager::CurrentPlacement() {
  int i = VariantIndex("abPlacementSettings", AbConfig.ab_factory_placement,
                       tables_.abPlacementSettings.size(), Config{}.ab_factory_placement);
  return i < 0 ? nullptr : &tables_.abPlacementSettings[static_cast<size_t>(i)];
}

// Nested the other way round from the price tables: the variant is chosen first, then the factory
// type is searched inside it.
const FactoryAbPlacementSetting* AbTestingManager::GetFactoryPlacementSetting(
    GameEnums::FactoryType type) {
  const PlacementEntitiesSetting* placement = CurrentPlacement();
  if (!placement) return nullptr;
  return FirstOfType(placement->factoryAbPlacementSettings, &FactoryAbPlacementSetting::factoryType,
                     type);
}

// The level without workers doubles as the answer when no placement variant can be used, so
// callers get a level in either case.
int AbTestingManager::GetShopPlacementLevel() {
  if (IsWorkerSystemTurnedOff()) return tables_.shopUnlockAtWithoutWorker;
  const PlacementEntitiesSetting* placement = CurrentPlacement();
  return placement ? placement->shopUnlocksAt : tables_.shopUnlockAtWithoutWorker;
}

// The default selector is 2, so with three variants a selector of 5 gives the third one's costs.
const std::vector<int>* AbTestingManager::GetHarvesterUpgradeCost(GameEnums::UpgradeType type) {
  const HarvesterUpgradeCost* entry =
      FirstOfType(tables_.abHarvesterUpgradeCosts, &HarvesterUpgradeCost::type, type);
  if (!entry) return nullptr;
  int i = VariantIndex("abHarvesterUpgradeCosts", AbConfig.ab_harvester_upgrade_cost,
                       entry->harvesterUpgradeCosts.size(), Config{}.ab_harvester_upgrade_cost);
  return i < 0 ? nullptr : &entry->harvesterUpgradeCosts[static_cast<size_t>(i)].bucketUpgradeCosts;
}

float AbTestingManager::GetFuelConsumptionTime(int levelNum) {
  if (AbConfig.ab_fuel_system == 0) return 0.0f;
  // Selector 0 means no fuel, so fuel variants count from 1 and the index is one less: selector 1
  // reads entry 0. With two entries, selector 4 becomes index 3, is out of range and falls back to
  // entry 0; the warning shows the shifted 3.
  int i = VariantIndex("fuelTimeProgressions", AbConfig.ab_fuel_system - 1,
                       tables_.fuelTimeProgressions.size(), 0);
  if (i < 0) return 0.0f;
  const std::vector<float>& times =
      tables_.fuelTimeProgressions[static_cast<size_t>(i)].fuelInLevels;
  if (times.empty()) return 0.0f;
  if (levelNum >= 0 && static_cast<size_t>(levelNum) < times.size())
    return times[static_cast<size_t>(levelNum)];
  // With 20 times, level 25 uses entry 19 and level -1 uses entry 0. The level is part of the
  // text, so each new level outside the list logs its own line.
  Complain("fuelTimeProgressions[" + std::to_string(i) + "] has no level " +
           std::to_string(levelNum) + "; using its nearest level");
  return levelNum < 0 ? times.front() : times.back();
}

// Does not go through VariantIndex because there is no default variant to fall back to: the
// built-in selector 0 means off. The selector is used unshifted, so a table of three entries
// accepts 1 and 2. A negative selector does not count as off and ends in the warning.
const WorkerAbTestData* AbTestingManager::GetWorkerPriceData() {
  if (IsWorkerSystemTurnedOff()) return nullptr;
  int selector = AbConfig.ab_worker_system;
  if (selector < 1 || static_cast<size_t>(selector) >= tables_.workerAbTest.size()) {
    Complain("workerAbTest has no variant " + std::to_string(selector) +
             "; keeping the scene worker prices");
    return nullptr;
  }
  return &tables_.workerAbTest[static_cast<size_t>(selector)];
}

bool AbTestingManager::IsWorkerSystemTurnedOff() const { return AbConfig.ab_worker_system == 0; }

}  // namespace game

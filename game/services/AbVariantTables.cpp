// Reading and checking the experiment variant tables.
#include "game/services/AbVariantTables.h"

#include "engine/scene/Resources.h"
#include "game/services/Config.h"
#include "game/services/JsonEnum.h"

namespace game {
namespace {

using engine::JsonField;
using GameEnums::FactoryType;
using GameEnums::UpgradeType;

// The element type of the result is whatever `read` returns. Order is kept, which matters because
// selectors use the position in the array as the variant number. An empty array gives an empty
// list, so a minimum length has to be checked separately.
template <class Fn>
auto ReadList(const JsonField& field, Fn read) {
  if (!field.IsArray()) field.Fail("expected an array");
  std::vector<decltype(read(field))> out;
  for (size_t i = 0; i < field.size(); ++i) out.push_back(read(field[i]));
  return out;
}

// The variant a default selector picks must exist, or the game would start on nothing.
void RequireIndex(const JsonField& list, int index, const char* selector) {
  // Index 2 needs three entries: with two, 2 <= 2 fails the load. Only the default's index is
  // checked here; larger selectors are dealt with at lookup time.
  if (static_cast<int>(list.size()) <= index)
    list.Fail("needs an entry at index " + std::to_string(index) + ", the default " + selector);
}

// A lower bound, not an exact length: extra entries are accepted and stay in the list.
void RequireAtLeast(const JsonField& list, size_t count, const char* what) {
  if (list.size() < count) list.Fail("needs at least " + std::to_string(count) + " " + what);
}

DifficultyProgression ReadDifficulty(const JsonField& f) {
  JsonField values = f["difficultyProgressionCropWise"];
  std::vector<float> factors = ReadList(values, [](const JsonField& v) { return v.AsFloat(); });
  // Checked on the list's own field, so that the error points at the short list and not at the
  // whole variant.
  RequireAtLeast(values, kDifficultyFactorCount, "crop difficulty factors");
  return {factors};
}

CropsCoinsAbTesting ReadCropEconomy(const JsonField& f) {
  return {ReadList(f["cropsEconomies"], [](const JsonField& e) {
    return CropsEconomy{ReadEnum<GameEnums::CropType>(e["cropType"], "CropType"),
                        e["rewardAmount"].AsInt()};
  })};
}

// Both fields fall back to 0 because one struct serves two kinds of list: unit price lists need
// the increment, gem lists need requiredGems, and either may leave the other out.
FactoryUpgrade ReadFactoryPrices(const JsonField& f) {
  FactoryUpgrade level;
  level.pricePerUnitIncrement = f.Int("pricePerUnitIncrement", 0);
  level.requiredGems = f.Int("requiredGems", 0);
  return level;
}

// The variants' field is kept in a local because it is needed twice, for reading and for the
// length check. That check runs for each factory, since each one has its own variant list; with
// the default selector 0, one variant is enough.
FactoryTypeAbSetting ReadFactoryUnitPrices(const JsonField& f) {
  FactoryTypeAbSetting setting{ReadEnum<FactoryType>(f["factoryType"], "FactoryType"), {}};
  JsonField variants = f["FactoryAbSettings"];
  setting.FactoryAbSettings = ReadList(variants, [](const JsonField& v) {
    return FactoryAbUnitPriceSetting{v["baseUnitPrice"].AsInt(),
                                     ReadList(v["factoryUpgradesData"], ReadFactoryPrices)};
  });
  RequireIndex(variants, Config{}.ab_factory_unit_price, "ab_factory_unit_price");
  return setting;
}

// Same shape as the unit price reader, but checked against the gem selector's default, so the two
// defaults can change independently.
FactoryType2AbSetting ReadFactoryGemPrices(const JsonField& f) {
  FactoryType2AbSetting setting{ReadEnum<FactoryType>(f["factoryType"], "FactoryType"), {}};
  JsonField variants = f["FactoryAbGemSettings"];
  setting.FactoryAbGemSettings = ReadList(variants, [](const JsonField& v) {
    return FactoryAbGemSetting{v["gemToUnlockPrice"].AsInt(),
                               ReadList(v["factoryUpgradesGemData"], ReadFactoryPrices)};
  });
  RequireIndex(variants, Config{}.ab_factory_gem_economy, "ab_factory_gem_economy");
  return setting;
}

// Every factory type must have its entry; a lookup would otherwise find none.
template <class Setting>
void RequireEveryFactory(const JsonField& field, const std::vector<Setting>& settings,
                         GameEnums::FactoryType Setting::*type) {
  // Counts through the enum from 0, so the factory types must be numbered without gaps. A type
  // listed twice passes; lookups then use its first entry.
  for (int t = 0; t < GameEnums::Count<FactoryType>(); ++t) {
    bool found = false;
    for (const Setting& s : settings) found = found || static_cast<int>(s.*type) == t;
    if (!found)
      field.Fail(std::string("no entry for factory type ") +
                 std::string(GameEnums::Name(FactoryType(t))));
  }
}

// Coverage is checked inside each placement variant, because the lookup searches for the factory
// after the variant has been chosen. One variant lacking one factory fails the whole load.
PlacementEntitiesSetting ReadPlacement(const JsonField& f) {
  JsonField factories = f["factoryAbPlacementSettings"];
  PlacementEntitiesSetting setting{
      ReadList(factories,
               [](const JsonField& p) {
                 return FactoryAbPlacementSetting{
                     ReadEnum<FactoryType>(p["factoryType"], "FactoryType"),
                     p["factoryPlacement"].AsInt()};
               }),
      f["shopUnlocksAt"].AsInt()};
  RequireEveryFactory(factories, setting.factoryAbPlacementSettings,
                      &FactoryAbPlacementSetting::factoryType);
  return setting;
}

// Two checks at different depths: each variant needs its ten costs, and each upgrade type needs
// enough variants for the default selector. That default is 2, so three variants is the minimum.
HarvesterUpgradeCost ReadUpgradeCost(const JsonField& f) {
  HarvesterUpgradeCost cost{ReadEnum<UpgradeType>(f["type"], "UpgradeType"), {}};
  JsonField variants = f["harvesterUpgradeCosts"];
  cost.harvesterUpgradeCosts = ReadList(variants, [](const JsonField& v) {
    JsonField steps = v["bucketUpgradeCosts"];
    std::vector<int> costs = ReadList(steps, [](const JsonField& c) { return c.AsInt(); });
    RequireAtLeast(steps, kUpgradeSteps, "upgrade costs");
    return HarvesterUpgradeCostData{costs};
  });
  RequireIndex(variants, Config{}.ab_harvester_upgrade_cost, "ab_harvester_upgrade_cost");
  return cost;
}

// At least one time is required because a level outside the list is answered with the list's first
// or last time.
FuelProgression ReadFuel(const JsonField& f) {
  JsonField levels = f["fuelInLevels"];
  std::vector<float> times = ReadList(levels, [](const JsonField& v) { return v.AsFloat(); });
  RequireAtLeast(levels, 1, "fuel times");
  return {times};
}

// The upgrades are nested two deep: the outer list holds one WorkerList per element, and each of
// those holds its steps as price and power pairs. No minimum length is set for either list.
WorkerAbTestData ReadWorkers(const JsonField& f) {
  WorkerAbTestData data;
  data.workerUnlockPrice =
      ReadList(f["workerUnlockPrice"], [](const JsonField& v) { return v.AsInt(); });
  data.workerUpgrades = ReadList(f["workerUpgrades"], [](const JsonField& w) {
    return WorkerList{ReadList(w["upgradeList"], [](const JsonField& u) {
      return WorkerUpgrade{u["price"].AsInt(), u["power"].AsInt()};
    })};
  });
  return data;
}

// The upgrade counterpart of the factory check: a missing type stops the load here instead of
// giving a null cost list later in play.
void RequireEveryUpgrade(const JsonField& field, const std::vector<HarvesterUpgradeCost>& costs) {
  for (int t = 0; t < GameEnums::Count<UpgradeType>(); ++t) {
    bool found = false;
    for (const HarvesterUpgradeCost& c : costs) found = found || static_cast<int>(c.type) == t;
    if (!found)
      field.Fail(std::string("no entry for upgrade type ") +
                 std::string(GameEnums::Name(UpgradeType(t))));
  }
}

}  // namespace

// Each table is checked right after it is read, so the first damaged one is the one reported. The
// checks use a fresh Config, not the manager's current record, so whether the tables load does not
// depend on remote or saved values.
AbVariantTables LoadAbVariantTables(const JsonField& root) {
  const Config defaults;
  AbVariantTables t;
  JsonField difficulty = root["difficultyProgressions"];
  t.difficultyProgressions = ReadList(difficulty, ReadDifficulty);
  RequireIndex(difficulty, defaults.ab_difficulty_progression, "ab_difficulty_progression");
  JsonField economy = root["economyAbTesting"];
  t.economyAbTesting = ReadList(economy, ReadCropEconomy);
  RequireIndex(economy, defaults.ab_crops_economy, "ab_crops_economy");
  JsonField unitPrices = root["factoryAbSettings"];
  t.factoryAbSettings = ReadList(unitPrices, ReadFactoryUnitPrices);
  // The outer list is searched by factory type, not indexed by a selector, so it needs full
  // coverage instead of a default index. The selector's index was already checked per factory by
  // the reader.
  RequireEveryFactory(unitPrices, t.factoryAbSettings, &FactoryTypeAbSetting::factoryType);
  JsonField gemPrices = root["factoryAbGemSettings"];
  t.factoryAbGemSettings = ReadList(gemPrices, ReadFactoryGemPrices);
  RequireEveryFactory(gemPrices, t.factoryAbGemSettings, &FactoryType2AbSetting::factoryType);
  JsonField placement = root["abPlacementSettings"];
  t.abPlacementSettings = ReadList(placement, ReadPlacement);
  // The default placement is 1, so at least two placement variants are needed.
  RequireIndex(placement, defaults.ab_factory_placement, "ab_factory_placement");
  t.shopUnlockAtWithoutWorker = root["shopUnlockAtWithoutWorker"].AsInt();
  JsonField upgradeCosts = root["abHarvesterUpgradeCosts"];
  t.abHarvesterUpgradeCosts = ReadList(upgradeCosts, ReadUpgradeCost);
  RequireEveryUpgrade(upgradeCosts, t.abHarvesterUpgradeCosts);
  // Fuel and workers are off by default, so no entry of these two tables has to exist; the lookups
  // cope with empty ones.
  t.fuelTimeProgressions = ReadList(root["fuelTimeProgressions"], ReadFuel);
  t.workerAbTest = ReadList(root["workerAbTest"], ReadWorkers);
  return t;
}

// The loaded document is needed only during this call, since the readers copy its values into the
// tables' own vectors and structs.
AbVariantTables LoadAbVariantTables(const std::string& resourcePath) {
  return LoadAbVariantTables(engine::Resources::Load(resourcePath));
}

}  // namespace game

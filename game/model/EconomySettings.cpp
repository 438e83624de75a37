// Reading and checking the economy's scene values.
#include "game/model/EconomySettings.h"

#include "engine/scene/Resources.h"

namespace game {
namespace {

using engine::JsonField;

// The array check comes first because the size test only makes sense on a list. There is no upper
// limit, so longer lists pass and the readers keep their extra entries.
void RequireAtLeast(const JsonField& list, size_t count, const char* what) {
  if (!list.IsArray()) list.Fail("expected an array");
  if (list.size() < count) list.Fail("needs at least " + std::to_string(count) + " " + what);
}

std::vector<int> ReadInts(const JsonField& list, size_t atLeast, const char* what) {
  RequireAtLeast(list, atLeast, what);
  std::vector<int> out;
  for (size_t i = 0; i < list.size(); ++i) out.push_back(list[i].AsInt());
  return out;
}

// Both fields are read from every entry. A list of 9 levels fails with the message "needs at least
// 10 upgrade levels", while one of 12 loads with all 12.
std::vector<Upgrade> ReadUpgrades(const JsonField& root, const char* name) {
  JsonField list = root[name];
  RequireAtLeast(list, kUpgradeLevels, "upgrade levels");
  std::vector<Upgrade> out;
  for (size_t i = 0; i < list.size(); ++i)
    out.push_back({list[i]["price"].AsInt(), list[i]["power"].AsInt()});
  return out;
}

// Reads a list of lists: each worker holds its own upgradeList, and the workers may differ in
// length. One level is enough for a worker, unlike the ten asked of the harvester lists, and a
// worker with an empty list fails the whole load.
std::vector<WorkerList> ReadWorkerUpgrades(const JsonField& list) {
  RequireAtLeast(list, 1, "workers");
  std::vector<WorkerList> out;
  for (size_t w = 0; w < list.size(); ++w) {
    JsonField levels = list[w]["upgradeList"];
    RequireAtLeast(levels, 1, "upgrade levels");
    WorkerList worker;
    for (size_t i = 0; i < levels.size(); ++i)
      worker.upgradeList.push_back({levels[i]["price"].AsInt(), levels[i]["power"].AsInt()});
    out.push_back(worker);
  }
  return out;
}

}  // namespace

// Two ways of reading are used. A field taken with root[...] must be in the file, while Int and
// Float get the member's current value as their fall-back, so the built-in default stays written
// in the header alone and an absent field leaves it unchanged.
EconomySettings LoadEconomySettings(const JsonField& root) {
  EconomySettings s;
  s.initialCoins = root["initialCoins"].AsInt();
  s.initialGems = root["initialGems"].AsInt();
  s.coinsOnSecondStarAchieved = root["coinsOnSecondStarAchieved"].AsInt();
  s.sellingFactorIncrement = root.Float("sellingFactorIncrement", s.sellingFactorIncrement);
  s.workerUnlockPrice = ReadInts(root["workerUnlockPrice"], 1, "worker prices");
  s.workerUpgrades = ReadWorkerUpgrades(root["workerUpgrades"]);
  s.rotationSpeedUpgrades = ReadUpgrades(root, "rotationSpeedUpgrades");
  s.numberOfRingsUpgrades = ReadUpgrades(root, "numberOfRingsUpgrades");
  s.numberOfSpikesPerRingUpgrades = ReadUpgrades(root, "numberOfSpikesPerRingUpgrades");
  s.radiusOfHeadUpgrades = ReadUpgrades(root, "radiusOfHeadUpgrades");
  s.storageCapacityUpgrades = ReadUpgrades(root, "storageCapacityUpgrades");
  s.truckSpeedUpgrades = ReadUpgrades(root, "truckSpeedUpgrades");
  s.priceChangePerUpgrade = root.Int("priceChangePerUpgrade", s.priceChangePerUpgrade);
  s.incrementInBasePowerFactor =
      root.Float("incrementInBasePowerFactor", s.incrementInBasePowerFactor);
  s.incrementInPowerFactor = root.Int("incrementInPowerFactor", s.incrementInPowerFactor);
  s.cropEconomyTierMultiplier = root.Int("cropEconomyTierMultiplier", s.cropEconomyTierMultiplier);
  s.timeForExtraSell = ReadInts(root["timeForExtraSell"], kExtraSellTiers, "extra-sell durations");
  s.gemsRequiredToEnableSecondarySellPointForEachLevel =
      root["gemsRequiredToEnableSecondarySellPointForEachLevel"].AsInt();
  s.gemsRequiredToEnableRazorBladesEachLevel =
      root["gemsRequiredToEnableRazorBladesEachLevel"].AsInt();
  s.gemsRequiredToEnableMagnetEachLevel = root["gemsRequiredToEnableMagnetEachLevel"].AsInt();
  // The lasting power-ups' prices came later: tables without them charge the magnet's.
  int lasting = s.gemsRequiredToEnableMagnetEachLevel;
  // These prices depend on the magnet price, which must be read first. With a magnet price of 30
  // and only the infinite damage field present, set to 50, capacity and max width cost 30 and
  // damage costs 50.
  s.gemsRequiredToEnableInfiniteCapacityPointForEachLevel =
      root.Int("gemsRequiredToEnableInfiniteCapacityPointForEachLevel", lasting);
  s.gemsRequiredToEnableInfiniteDamageForEachLevel =
      root.Int("gemsRequiredToEnableInfiniteDamageForEachLevel", lasting);
  s.gemsRequiredToEnableMaxWidthForEachLevel =
      root.Int("gemsRequiredToEnableMaxWidthForEachLevel", lasting);
  return s;
}

EconomySettings LoadEconomySettings(const std::string& resourcePath) {
  return LoadEconomySettings(engine::Resources::Load(resourcePath));
}

}  // namespace game

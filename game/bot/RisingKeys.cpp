/*
 * Builds a fixed list of saved key names, reads their values from a store and compares two such
 * readings. The values carry no names: a value belongs to the name at the same position in
 * RisingKeyNames, so both readings must come from ReadRisingKeys. The list is made on first use
 * and stays unchanged for the rest of the run, which keeps those positions valid.
 */
#include "game/bot/RisingKeys.h"

#include <algorithm>

#include "engine/store/KeyValueStore.h"
#include "game/model/GameEnums.h"
#include "game/model/SavedKeys.h"

namespace game {
namespace {

// The names of the enum's values serve as the saved keys themselves.
template <class E>
void AddNames(std::vector<std::string>& names) {
  for (std::string_view name : GameEnums::NamesOf(E{})) names.emplace_back(name);
}

std::vector<std::string> MakeNames() {
  std::vector<std::string> names;
  for (const IntKey& key :
       {keys::kLevel, keys::kCropDifficultyTier, keys::kUpgradeTier, keys::kActiveWorkers,
        keys::kUnlockWorker, keys::kFirstFactoryUnlocked,
        // Tutorials and one-time prompts.
        keys::kFirstTimeFieldEnter, keys::kLoadingScreen, keys::kMoveToFields, keys::kMoveToShop,
        keys::kMoveToUpgradeShop, keys::kMoveToMap, keys::kShowUpgradeHandPointer,
        keys::kShowTruckHandPointer, keys::kShowTutorial, keys::kArrowForFactoryShown,
        keys::kIsFuelTutorialShown, keys::kRazorBladesSelect, keys::kRateUsScreen,
        // 0 never used, 1 running, 2 used up.
        keys::kFiveMinutesBooster,
        // Grants that are kept for good.
        keys::kNoAds, keys::kExtraSell, keys::kInfiniteCapacityPack, keys::kMaxWidthPack,
        keys::kSecondarySellingPack, keys::kVipPack, keys::kStarterPack, keys::kFiveThousandCoins,
        keys::kFifteenThousandCoins, keys::kTwentyFiveThousandCoins, keys::kCoinsFourthBundle,
        keys::kGemsFirstBundle, keys::kGemsSecondBundle, keys::kGemsThirdBundle,
        keys::kGemsFourthBundle, keys::kSpecialGemsBundle, keys::kSpecialCoinsBundle,
        keys::kGemsFreeBundle})
    names.emplace_back(key.name);
  // Owned skins and accessories ("Default" is both) and the power-ups met.
  AddNames<GameEnums::SkinType>(names);
  AddNames<GameEnums::AccessoryType>(names);
  AddNames<GameEnums::PowerUpType>(names);
  // Keeps the first of equal names and their order. A name left in twice would be reported twice
  // when its key fell.
  std::vector<std::string> unique;
  for (const std::string& name : names)
    if (std::find(unique.begin(), unique.end(), name) == unique.end()) unique.push_back(name);
  return unique;
}

}  // namespace

const std::vector<std::string>& RisingKeyNames() {
  static const std::vector<std::string> names = MakeNames();
  return names;
}

std::vector<int> ReadRisingKeys(const engine::KeyValueStore& store) {
  std::vector<int> values;
  // Absent keys read 0 here whatever fallback the key declares, so a first write of a positive
  // value is a rise, and a positive key that disappears counts as fallen.
  for (const std::string& name : RisingKeyNames()) values.push_back(store.GetInt(name, 0));
  return values;
}

std::vector<std::string> FallenKeys(const std::vector<int>& before, const std::vector<int>& now) {
  std::vector<std::string> fallen;
  const std::vector<std::string>& names = RisingKeyNames();
  // Stops at the shortest of the three lists, so an empty earlier reading reports nothing. With 5
  // and 2 before and 5 and 1 now, the second name is returned; equal values are not a fall.
  for (size_t i = 0; i < names.size() && i < before.size() && i < now.size(); ++i)
    if (now[i] < before[i]) fallen.push_back(names[i]);
  return fallen;
}

}  // namespace game

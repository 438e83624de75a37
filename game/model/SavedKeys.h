// Every key the game keeps in the saved store, with the value read when the
// key is absent, in one place so that the components sharing a key agree.
// Saved<T> is the persistent property of the game's convention: every get
// reads the store (nothing is cached across frames), every Set writes and
// saves at once; Write leaves the flush to the next save of anyone.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/store/KeyValueStore.h"
#include "game/model/GameEnums.h"

namespace game {

// A fixed key and its fall-back. String keys use string_view for the fall-back.
template <class T>
struct SavedKey {
  std::string_view name;
  T fallback;
};
using IntKey = SavedKey<int>;
using FloatKey = SavedKey<float>;
using StringKey = SavedKey<std::string_view>;

namespace keys {

// Session and levels.
inline constexpr IntKey kLevel{"Level", 0};
inline constexpr IntKey kLevelExcludingBonus{"LevelExcludingBonus", 0};
inline constexpr IntKey kCropDifficultyTier{"CropDifficultyTier", 0};
inline constexpr IntKey kRefuelAttempts{"RefuelAttempts", 0};
inline constexpr IntKey kStarsAchieved{"StarsAchieved", 0};
inline constexpr IntKey kLevelCropReward{"LevelCropReward", 60000};
inline constexpr IntKey kCoinsLevelStart{"coins_level_start", 0};
inline constexpr IntKey kGemsLevelStart{"gemss_level_start", 0};
inline constexpr IntKey kFirstTimeFieldEnter{"firstTimeFieldEnter", 0};
// Coins and gems spent since the level began, less what was bought for real
// in it, so that a failed level keeps the purchases paid for and loses only
// the earnings. Saved so that a relaunch mid-level keeps them.
inline constexpr IntKey kCoinsSpentInLevel{"coins_spent_in_level", 0};
inline constexpr IntKey kGemsSpentInLevel{"gems_spent_in_level", 0};
// Coins of coin bundles bought while the shop screen is open, not yet in the
// balance: saved with the gem price paid for them, so that a quit or a kill
// before the screen closes loses none of them.
inline constexpr IntKey kCoinsForIAPSession{"coins_for_iap_session", 0};
// The Level count of the bonus level whose non-bonus counter was lowered, so
// that a relaunch or a retry on the same bonus level lowers it only once.
inline constexpr IntKey kBonusLevelDecreaseAt{"BonusLevelDecreaseAt", -1};
inline constexpr IntKey kLoadingScreen{"Loading_Screen", 0};
inline constexpr IntKey kMoveToFields{"moveToFields", 0};
inline constexpr IntKey kMoveToShop{"moveToShop", 0};
inline constexpr IntKey kMoveToUpgradeShop{"moveToUpgradeShop", 0};
inline constexpr IntKey kMoveToMap{"moveToMap", 0};
inline constexpr IntKey kShowUpgradeHandPointer{"showUpgradeHandPointer", 0};
inline constexpr IntKey kShowTruckHandPointer{"showTruckHandPointer", 0};

// Harvester, economy and upgrades. The coin and gem fall-backs are the
// economy manager's initial balances, which come with its settings.
inline constexpr FloatKey kCropDifficultyBase{"CropDifficultyBase", 0.0f};
inline constexpr std::string_view kSellingPointPrefix = "SellingPoint_";
inline constexpr IntKey kCoins{"coins", 0};
inline constexpr IntKey kGems{"gems", 0};
inline constexpr IntKey kBaseValueForRings{"BaseValueForRings", 0};
inline constexpr IntKey kBaseValueForSpikes{"BaseValueForSpikes", 0};
inline constexpr IntKey kBaseValueForRotationSpeed{"BaseValueForRotationSpeed", 0};
inline constexpr IntKey kBaseValueForRadius{"BaseValueForRadius", 0};
// The power factor a harvester tier's powers were computed from, kept so
// that a relaunch rebuilds the same powers (absent in saves of older builds).
inline constexpr FloatKey kBasePowerFactorForTier{"BasePowerFactorForTier", 100.0f};
inline constexpr FloatKey kPowerFactor{"powerFactor", 100.0f};
inline constexpr IntKey kStorageCapacity{"storageCapacity", 0};
inline constexpr FloatKey kTruckSpeed{"truckSpeed", 0.0f};
inline constexpr IntKey kUpgradeTier{"UpgradeTier", 0};
inline constexpr StringKey kColorKey{"ColorKey", ""};
inline constexpr StringKey kCurrentSkinSelect{"current_skin_select", "Default"};
inline constexpr StringKey kCurrentAccessorySelect{"current_accessory_select", "Default"};

// Factories: the factory's title followed directly by one of these.
inline constexpr std::string_view kFactoryUnitsCreated = "unitsCreated";
inline constexpr std::string_view kFactoryLevel = "level";
inline constexpr std::string_view kFactoryIsLocked = "isLocked";  // 1 means unlocked
inline constexpr std::string_view kFactoryOldDateTime = "oldDateTime";
inline constexpr IntKey kShowTutorial{"showTutorial", 0};
inline constexpr IntKey kFirstFactoryUnlocked{"firstFactoryUnlocked", 0};
inline constexpr StringKey kOldLaunchTime{"oldLaunchTime", ""};
inline constexpr IntKey kArrowForFactoryShown{"arrowForFactoryShown", 0};

// Workers, power-ups, fuel and gems.
inline constexpr IntKey kUnlockWorker{"UnlockWorker", 0};
inline constexpr IntKey kActiveWorkers{"ActiveWorkers", 0};
// Which worker slots are bought (bit 0: id 1, bit 1: id 2); absent in stores
// from before it, where "ActiveWorkers" counts the slots from the first.
inline constexpr IntKey kActiveWorkerSlots{"ActiveWorkerSlots", -1};
inline constexpr std::string_view kWorkerPrefix = "id_";
inline constexpr IntKey kInfiniteDamageSpawnedTimes{"InfiniteDamageSpawnedTimes", 0};
inline constexpr IntKey kFiveMinutesBooster{"five_minutes_booster", 0};
// Falls back to the power-up manager's StarterPackTime, a scene value.
inline constexpr IntKey kFiveMinutesBoosterTime{"five_minutes_booster_time", 0};
inline constexpr IntKey kRazorBladesSelect{"RazorBladesSelect", 0};
inline constexpr IntKey kIsFuelTutorialShown{"is_fuel_tutorial_shown", 0};
inline constexpr IntKey kLastHour{"LastHour", 0};
inline constexpr IntKey kLastMinute{"LastMinute", 0};
inline constexpr IntKey kLastSecond{"LastSeconcd", 0};  // spelt as older saves hold it
inline constexpr FloatKey kElapsedSeconds{"ElapsedSeconds", 0.0f};
inline constexpr IntKey kShowingTimer{"showingTimer", 0};
// The UTC moment (decimal 100-ns ticks) at which ElapsedSeconds was saved:
// read when present, since the time of day above ignores the date.
inline constexpr StringKey kFreeGemsSavedAtUtc{"FreeGemsSavedAtUtc", ""};

// Offers, ads, experiments and device services.
inline constexpr IntKey kNoAds{"fm4q_no_ads", 0};
inline constexpr IntKey kExtraSell{"fm4q_extra_sell", 0};
inline constexpr IntKey kInfiniteCapacityPack{"fm4q_infinite_capacity", 0};
inline constexpr IntKey kMaxWidthPack{"fm4q_max_width", 0};
inline constexpr IntKey kSecondarySellingPack{"fm4q_secondary_selling", 0};
inline constexpr IntKey kVipPack{"fm4q_vip_pack", 0};
inline constexpr IntKey kStarterPack{"fm4q_starter_pack", 0};
inline constexpr IntKey kFiveThousandCoins{"fm4q_five_thousand_coins", 0};
inline constexpr IntKey kFifteenThousandCoins{"fm4q_fifteen_thousand_coins", 0};
inline constexpr IntKey kTwentyFiveThousandCoins{"fm4q_twentyfive_thousand_coins", 0};
inline constexpr IntKey kCoinsFourthBundle{"fm4q_coins_fourth_bundle", 0};
inline constexpr IntKey kGemsFirstBundle{"fm4q_gems_first_bundle", 0};
inline constexpr IntKey kGemsSecondBundle{"fm4q_gems_second_bundle", 0};
inline constexpr IntKey kGemsThirdBundle{"fm4q_gems_third_bundle", 0};
inline constexpr IntKey kGemsFourthBundle{"fm4q_gems_fourth_bundle", 0};
inline constexpr IntKey kSpecialGemsBundle{"fm4q_special_gems_bundle", 0};
inline constexpr IntKey kSpecialCoinsBundle{"fm4q_special_coins_bundle", 0};
inline constexpr IntKey kGemsFreeBundle{"gems_free_bundle", 0};
inline constexpr IntKey kLevelActivated{"LevelActivated", -1};
inline constexpr IntKey kLevelsSinceFeedbackPrompt{"LevelsSinceFeedbackPrompt", 0};
inline constexpr IntKey kRateUsScreen{"RateUsScreen", 0};
inline constexpr IntKey kVibrate{"vibrate", 1};

// The experiment selectors first received on this device. They have no
// fall-back of their own: an absent key leaves the built-in variant in force.
inline constexpr std::string_view kAbDifficultyProgression = "ab_difficulty_progression";
inline constexpr std::string_view kAbCropsEconomy = "ab_crops_economy";
inline constexpr std::string_view kAbFactoryUnitPrice = "ab_factory_unit_price";
inline constexpr std::string_view kAbFactoryGemEconomy = "ab_factory_gem_economy";
inline constexpr std::string_view kAbFactoryPlacement = "ab_factory_placement";
inline constexpr std::string_view kAbLevelProgression = "ab_level_progression";
inline constexpr std::string_view kAbFuelSystem = "ab_fuel_system";
inline constexpr std::string_view kAbHarvesterUpgradeCost = "ab_harvester_upgrade_cost";
inline constexpr std::string_view kAbAdsPlacement = "ab_ads_placement";

// Keys built from a number, a title or an enumeration member.
inline std::string SellingPointKey(int storeNumber) {
  return std::string(kSellingPointPrefix) + std::to_string(storeNumber);
}
inline std::string FactoryKey(std::string_view title, std::string_view suffix) {
  return std::string(title) + std::string(suffix);
}
inline std::string WorkerKey(int workerId) {
  return std::string(kWorkerPrefix) + std::to_string(workerId);
}
// Owned skins and accessories share one namespace: "Default" marks both.
inline std::string OwnedKey(GameEnums::SkinType skin) { return std::string(GameEnums::Name(skin)); }
inline std::string OwnedKey(GameEnums::AccessoryType accessory) {
  return std::string(GameEnums::Name(accessory));
}
// 1 once the player has met that power-up.
inline std::string MetKey(GameEnums::PowerUpType powerUp) {
  return std::string(GameEnums::Name(powerUp));
}

}  // namespace keys

// The int stored under `key`, or none when it is absent or holds another kind.
inline std::optional<int> StoredInt(const engine::KeyValueStore& store, const std::string& key) {
  // A stored int reads the same whatever the fall-back; anything else reads as the fall-back.
  int a = store.GetInt(key, 0);
  if (a != store.GetInt(key, 1)) return std::nullopt;
  return a;
}

template <class T>
class Saved {
  static_assert(std::is_same_v<T, int> || std::is_same_v<T, float> ||
                std::is_same_v<T, std::string>);
  using Fixed = std::conditional_t<std::is_same_v<T, std::string>, StringKey, SavedKey<T>>;

 public:
  Saved(engine::KeyValueStore& store, std::string key, T fallback)
      : store_(store), key_(std::move(key)), fallback_(std::move(fallback)) {}
  Saved(engine::KeyValueStore& store, const Fixed& key)
      : Saved(store, std::string(key.name), T(key.fallback)) {}

  const std::string& key() const { return key_; }
  bool Exists() const { return store_.HasKey(key_); }

  T Get() const {
    if constexpr (std::is_same_v<T, int>)
      return store_.GetInt(key_, fallback_);
    else if constexpr (std::is_same_v<T, float>)
      return store_.GetFloat(key_, fallback_);
    else
      return store_.GetString(key_, fallback_);
  }
  operator T() const { return Get(); }

  void Write(const T& value) const {
    if constexpr (std::is_same_v<T, int>)
      store_.SetInt(key_, value);
    else if constexpr (std::is_same_v<T, float>)
      store_.SetFloat(key_, value);
    else
      store_.SetString(key_, value);
  }
  void Set(const T& value) const {
    Write(value);
    store_.Save();
  }

 private:
  engine::KeyValueStore& store_;
  std::string key_;
  T fallback_;
};

}  // namespace game

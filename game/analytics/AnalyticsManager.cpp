// The event texts and the level-event subscriptions of the analytics manager.
#include "game/analytics/AnalyticsManager.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameManager.h"
#include "game/economy/EconomyManager.h"

namespace game {

// Gives 0 without a game manager, so events can still be sent and read as the first level.
int AnalyticsManager::LevelNow() const { return gameManager ? gameManager->Level() : 0; }

void AnalyticsManager::Awake() { Instance = this; }

// Safe to repeat: subscribed_ stops a second set of connections, which would send each level event
// twice. Without a game manager the flag stays false, so a later enable tries again.
void AnalyticsManager::OnEnable() {
  GameManager* gm = gameManager.get();
  if (!gm || subscribed_) return;
  subscriptions_ += gm->OnLevelSuccess.Connect(this, &AnalyticsManager::OnLevelCompleted);
  subscriptions_ += gm->OnLevelStarted.Connect(this, &AnalyticsManager::OnLevelStarted);
  subscriptions_ += gm->OnLevelStarted.Connect(this, &AnalyticsManager::LogLevelStartCoins);
  subscribed_ = true;
}

void AnalyticsManager::OnDisable() {
  subscriptions_.Clear();
  // Reset along with the connections, or the next OnEnable would return early and no level event
  // would be heard.
  subscribed_ = false;
}

void AnalyticsManager::OnDestroy() {
  // The last instance to wake holds the pointer, so an older one destroyed later must not clear
  // it.
  if (Instance == this) Instance = nullptr;
}

// Pads to at least three digits: 7 gives 007, 42 gives 042, and 1234 stays whole. A negative
// number is left as it is, since zeros would land before its minus sign. The size test also keeps
// 3 - size from wrapping round on longer numbers.
std::string AnalyticsManager::ThreeDigits(int value) {
  std::string digits = std::to_string(value);
  if (value >= 0 && digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
  return digits;
}

// The level counted from one: Level() 6 gives 007.
std::string AnalyticsManager::L3() const { return ThreeDigits(LevelNow() + 1); }
// The level as the game manager holds it, without the + 1: Level() 6 gives 006. Swapping L0 and L3
// in an event would shift its level by one.
std::string AnalyticsManager::L0() const { return ThreeDigits(LevelNow()); }
std::string AnalyticsManager::Stars() const {
  return std::to_string(gameManager.get() ? gameManager.get()->StarsAchieved() : 0);
}

void AnalyticsManager::Send(const std::string& text) {
  engine::Log::Info(kLogPrefix, text);
  service_->DesignEvent(text);
}

// For events whose log line differs from what the service gets; the first text is logged and the
// second is sent.
void AnalyticsManager::Send(const std::string& logged, const std::string& text) {
  engine::Log::Info(kLogPrefix, logged);
  service_->DesignEvent(text);
}

// The log line is put together separately, because the service takes the flag, the word Level and
// the padded number as three arguments and not as one text.
void AnalyticsManager::Progression(bool complete) {
  engine::Log::Info(kLogPrefix, "Progression_Event: ", complete ? "Level_Complete" : "Level_Start",
                    ": Level_", L3());
  service_->ProgressionEvent(complete, "Level", L3());
}

void AnalyticsManager::OnLevelStarted() { Progression(false); }
void AnalyticsManager::OnLevelCompleted() { Progression(true); }

// Runs at every level start beside the progression event. At Level() 6 with 250 coins it sends
// Economy:LevelStart_007:Cash_Earned:250, and without an economy manager the amount is 0.
void AnalyticsManager::LogLevelStartCoins() {
  int coins = economyManager.get() ? economyManager.get()->analyticsBasedCoins : 0;
  Send("Economy:LevelStart_" + L3() + ":Cash_Earned:" + std::to_string(coins));
}

// Both refuel events name the level through L0, so at Level() 6 they say Level_006 where an event
// built with L3 says 007.
void AnalyticsManager::LogLevelCompleteWithoutRefuel() {
  Send("Fuel:Level_Complete_Without_Refuel:Level_" + L0() + ":Stars_" + Stars());
}

void AnalyticsManager::LogLevelCompleteWithRefuel() {
  int attempts = gameManager.get() ? gameManager.get()->RefuelAttempts() : 0;
  Send("Fuel:Level_Complete_With_Refuel:Refuel_Attempts_" + std::to_string(attempts) + ":Level_" +
       L0() + ":Stars_" + Stars());
}

void AnalyticsManager::LogFactoryFullPopupStarted(const std::string& source) {
  Send("Factories_Full_Popup:Started:" + source);
}

void AnalyticsManager::LogFactoryFullPopupCompleted(const std::string& action) {
  Send("Factories_Full_Popup:Completed:" + action);
}

void AnalyticsManager::LogFactoryUnlocked(const std::string& title) {
  Send("Idle_factories:" + title + ":Unlocked:Level:" + L3());
}

// Sends two events, the first with the source and the game level, the second with the factory's
// own level. The level argument is the factory's: 4 at Level() 6 gives Level:007 in the first and
// New_Upgrade_Level:004 in the second.
void AnalyticsManager::LogFactoryUpgraded(const std::string& title, int level,
                                          const std::string& source) {
  Send("Idle_factories:" + title + ":Upgraded:" + source + ":Level:" + L3());
  Send("Idle_factories:" + title + ":Upgraded:New_Upgrade_Level:" + ThreeDigits(level));
}

void AnalyticsManager::LogFactorySoldUnits(const std::string& title, int storageCapacity,
                                           int unitsSold, int level) {
  // Counts from one like L3 but without padding, so Level() 6 is sent as 7 and not 007.
  const std::string lp = std::to_string(LevelNow() + 1);
  const std::string tails[] = {
      ":Product_Sold:Storage_Capacity:" + std::to_string(storageCapacity),
      ":Product_Sold:Units_Sold:" + std::to_string(unitsSold),
      ":Product_Sold:Level:" + lp,
      ":Product_Sold:New_Upgrade_Level:" + ThreeDigits(level),
  };
  // One sale makes four events, one for each figure. The log line spells the prefix with a space
  // and the event with an underscore, hence the Send with two texts.
  for (const std::string& tail : tails)
    Send("Idle factories:" + title + tail, "Idle_factories:" + title + tail);
}

void AnalyticsManager::LogOfflineIncomeStarted() { Send("Offline_Income:Started"); }

void AnalyticsManager::LogOfflineIncomeCompleted(const std::string& action) {
  Send("Offline_Income:Completed:" + action);
}

void AnalyticsManager::LogEnteredLockedBuilding(GameEnums::AnalyticsBuildingType buildingType) {
  Send("Locked_Buildings:" + std::string(GameEnums::Name(buildingType)) + ":Level_" + L3());
}

// Reports one entry as two events that hold the same parts in a different order, with the level
// before the action and then after it. Send does not fit the second, whose log text differs from
// its event.
void AnalyticsManager::LogSecondarySellingEntered() {
  std::string first = "Secondary_Selling:Level_" + L3() + ":Entered";
  std::string second = "Secondary_Selling:Entered:Level_" + L3();
  engine::Log::Info(kLogPrefix, first);
  service_->DesignEvent(first);
  // The second line has always been logged without its first letter.
  engine::Log::Info(kLogPrefix, second.substr(1));
  service_->DesignEvent(second);
}

// The current level less its number without bonus levels: Level() 12 with 10 gives 002. Without a
// game manager it is 000.
std::string AnalyticsManager::B3() const {
  GameManager* gm = gameManager.get();
  return ThreeDigits(gm ? gm->Level() - gm->LevelNumberExcludingBonus() : 0);
}

// Uses the star count passed in, not the game manager's as Stars does. The suffix stays singular,
// so 3 stars read 3_Star.
void AnalyticsManager::LogLevelCompleteMastery(int stars) {
  Send("Mastery:Level_" + L3() + ":" + std::to_string(stars) + "_Star");
}

void AnalyticsManager::LogExtraSell(int tierNumber) {
  Send("Extra_Sell:Tier_" + std::to_string(tierNumber) + ":Level_" + L3());
}

void AnalyticsManager::LogBoosterSpawned(GameEnums::AnalyticsBoosterType type) {
  Send("Boosters:" + std::string(GameEnums::Name(type)) + ":Spawned:Level_" + L3());
}

void AnalyticsManager::LogBoosterUsed(GameEnums::AnalyticsBoosterType type,
                                      GameEnums::AnalyticsUsageType usage) {
  Send("Boosters:" + std::string(GameEnums::Name(type)) +
       ":Used:" + std::string(GameEnums::Name(usage)) + ":Level_" + L3());
}

void AnalyticsManager::LogBoosterRecharged() { Send("Boosters_Recharged:Level_" + L3()); }

// Only the game level is padded: upgrade level 2 of tier 1 at Level() 6 ends in
// UpgradeLevel_2:Tier_1:Level_007.
void AnalyticsManager::LogHarvesterUpgrade(int tier, GameEnums::AnalyticsUpgradesType upgradeType,
                                           int upgradeLevel) {
  Send("Upgrades_Harvester:" + std::string(GameEnums::Name(upgradeType)) + ":UpgradeLevel_" +
       std::to_string(upgradeLevel) + ":Tier_" + std::to_string(tier) + ":Level_" + L3());
}

// Has no tier and names the currency instead. The currency is the first argument but comes after
// the upgrade level in the text.
void AnalyticsManager::LogTruckUpgrade(GameEnums::AnalyticsUsageType currencyUsage,
                                       GameEnums::AnalyticsUpgradesType upgradeType,
                                       int upgradeLevel) {
  Send("Upgrades_Truck:" + std::string(GameEnums::Name(upgradeType)) + ":UpgradeLevel_" +
       std::to_string(upgradeLevel) + ":" + std::string(GameEnums::Name(currencyUsage)) +
       ":Level_" + L3());
}

// The click, start and end events share the same category and placement tail, so the three stages
// of one placement can be matched. They carry no level.
void AnalyticsManager::LogRewardedVideoClick(GameEnums::AnalyticsRvPlacementCategory category,
                                             const std::string& placement) {
  Send("RV_Ad_Click:" + std::string(GameEnums::Name(category)) + ":" + placement);
}

void AnalyticsManager::LogRewardedVideoStarted(GameEnums::AnalyticsRvPlacementCategory category,
                                               const std::string& placement) {
  Send("RV_Ad_Start:" + std::string(GameEnums::Name(category)) + ":" + placement);
}

void AnalyticsManager::LogRewardedVideoCompleted(GameEnums::AnalyticsRvPlacementCategory category,
                                                 const std::string& placement) {
  Send("RV_Ad_End:" + std::string(GameEnums::Name(category)) + ":" + placement);
}

void AnalyticsManager::LogGemsAcquired(const std::string& acquiredFrom, int amount) {
  Send("Gems:" + acquiredFrom + ":Level_" + L3() + ":Amount_" + std::to_string(amount));
}

void AnalyticsManager::LogInAppPurchaseCoinsBundle(int bundle) {
  Send("IAP_Events:coins_purchased:Bundle_" + std::to_string(bundle));
}

void AnalyticsManager::LogSecondarySellingActivated(GameEnums::AnalyticsUsageType usage,
                                                    int count) {
  std::string how(GameEnums::Name(usage));
  std::string times = std::to_string(count);
  // Pads to two digits: 5 gives 05 and 12 stays. One zero is enough, since a number has at least
  // one digit, and a negative count is left alone.
  if (count >= 0 && times.size() < 2) times.insert(0, 1, '0');
  // One activation makes three events: by level with the usage, by level alone, and with the
  // running count given by the caller.
  Send("Secondary_Selling:Level_" + L3() + ":Activated:" + how);
  Send("Secondary_Selling:Activated:Level_" + L3());
  Send("Secondary_Selling:Activated_Count:" + times + ":Level_" + L3() + ":" + how);
}

// Skips Send because the two texts end differently: at Level() 12 with 10 levels besides the bonus
// ones, the log says 012 and the event 002.
void AnalyticsManager::LogBonusLevelStarted() {
  std::string text = "Bonus_Level:Started:Level_";
  // The log line has always named the level, the event the bonus count.
  engine::Log::Info(kLogPrefix, text, L0());
  service_->DesignEvent(text + B3());
}

// Here the log line and the event both carry the bonus count, unlike the start event, whose log
// line names the level.
void AnalyticsManager::LogBonusLevelCompleted(const std::string& action) {
  Send("Bonus_Level:Completed:" + action + ":Level_" + B3());
}

}  // namespace game

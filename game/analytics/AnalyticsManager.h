// Turns game moments into analytics events: each text is written to the log
// behind "TOLVA-ANALYTICS: " and then sent to the analytics service. Level
// starts and completions also go out as progression events.
#pragma once

#include <string>
#include "engine/scene/Connection.h"
#include "engine/scene/Object.h"

#include "engine/scene/Component.h"
#include "game/model/GameEnums.h"
#include "game/services/AnalyticsService.h"

namespace game {

class EconomyManager;
class GameManager;

class AnalyticsManager : public engine::Component {
 public:
  static inline AnalyticsManager* Instance = nullptr;
  static constexpr const char* kLogPrefix = "TOLVA-ANALYTICS: ";

  // The service must outlive the component.
  explicit AnalyticsManager(AnalyticsService& service) : service_(&service) {}

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void OnLevelStarted();
  void OnLevelCompleted();
  void LogLevelStartCoins();
  void LogLevelCompleteWithoutRefuel();
  void LogLevelCompleteWithRefuel();
  void LogFactoryFullPopupStarted(const std::string& source);
  void LogFactoryFullPopupCompleted(const std::string& action);
  void LogFactoryUnlocked(const std::string& title);
  void LogFactoryUpgraded(const std::string& title, int level, const std::string& source);
  void LogFactorySoldUnits(const std::string& title, int storageCapacity, int unitsSold, int level);
  void LogOfflineIncomeStarted();
  void LogOfflineIncomeCompleted(const std::string& action);
  void LogEnteredLockedBuilding(GameEnums::AnalyticsBuildingType buildingType);
  void LogSecondarySellingEntered();
  void LogHarvesterUpgrade(int tier, GameEnums::AnalyticsUpgradesType upgradeType,
                           int upgradeLevel);
  void LogTruckUpgrade(GameEnums::AnalyticsUsageType currencyUsage,
                       GameEnums::AnalyticsUpgradesType upgradeType, int upgradeLevel);
  void LogLevelCompleteMastery(int stars);
  void LogExtraSell(int tierNumber);
  void LogBoosterSpawned(GameEnums::AnalyticsBoosterType type);
  void LogBoosterUsed(GameEnums::AnalyticsBoosterType type, GameEnums::AnalyticsUsageType usage);
  void LogBoosterRecharged();
  void LogRewardedVideoClick(GameEnums::AnalyticsRvPlacementCategory category,
                             const std::string& placement);
  void LogRewardedVideoStarted(GameEnums::AnalyticsRvPlacementCategory category,
                               const std::string& placement);
  void LogRewardedVideoCompleted(GameEnums::AnalyticsRvPlacementCategory category,
                                 const std::string& placement);
  void LogGemsAcquired(const std::string& acquiredFrom, int amount);
  void LogInAppPurchaseCoinsBundle(int bundle);
  void LogSecondarySellingActivated(GameEnums::AnalyticsUsageType usage, int count);
  void LogBonusLevelStarted();
  void LogBonusLevelCompleted(const std::string& action);

  // At least three digits, zero-padded: 1 -> "001", 1234 -> "1234".
  static std::string ThreeDigits(int value);

  // Handed over when the scene is wired (game/world/SceneWiring.cpp).
  engine::Handle<EconomyManager> economyManager;
  engine::Handle<GameManager> gameManager;

 private:
  int LevelNow() const;
  void Send(const std::string& text);
  // An event whose log line differs from the text sent.
  void Send(const std::string& logged, const std::string& text);
  void Progression(bool complete);
  std::string L3() const;
  std::string L0() const;
  // Bonus levels played so far, three digits.
  std::string B3() const;
  std::string Stars() const;

  AnalyticsService* service_;
  bool subscribed_ = false;
  engine::Connections subscriptions_;  // ended when disabled
};

}  // namespace game

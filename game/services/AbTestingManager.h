// The experiments: owns the balancing variant tables, keeps the configuration
// record AbConfig, copies the selectors this device first received out of the
// store, and takes the remote values once the kit is ready. It survives scene
// loads; a second copy removes itself.
//
// A selector outside its table (a remote value larger than the designers'
// table, say) falls back to the variant its built-in default selects, with
// one log line per table and value; see each lookup for its exact rule.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/model/GameEnums.h"
#include "game/services/AbVariantTables.h"
#include "game/services/AnalyticsCustomDimension.h"
#include "game/services/Config.h"
#include "game/services/RemoteConfigKit.h"

namespace game {

class AbTestingManager : public engine::Component {
 public:
  static inline AbTestingManager* Instance = nullptr;
  // Readable from the start of the run, with the built-in defaults.
  static inline Config AbConfig{};
  static inline bool IsValueFetchedFromServer = false;
  // A new run of the app: the record back to its defaults, nothing fetched.
  static void ResetRunState();

  // The kit and the analytics service must outlive the component.
  AbTestingManager(AbVariantTables tables, RemoteConfigKit& kit,
                   AnalyticsCustomDimension& analytics);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Copies the saved selectors into AbConfig; absent keys leave it as it is.
  void AssignAbTestingValuesAccordingly();
  // The kit's callback: load, log, save the selectors not yet saved, report the group.
  void OnRemoteValuesReady();
  // Saves each selector that has no key yet, one save per key written.
  void OverrideAbValuesIfAlreadyStoredInPref();

  const std::vector<CropsEconomy>& GetEconomyCropsValues();
  // A copy: the harvester rewrites its values in place each time the game
  // scene loads, and the tables outlive scene loads, so the changes must not
  // pile up in them.
  std::vector<float> GetDifficultyValues();
  const FactoryAbUnitPriceSetting* GetFactoryPriceSetting(GameEnums::FactoryType type);
  const FactoryAbGemSetting* GetFactoryGemSetting(GameEnums::FactoryType type);
  const FactoryAbPlacementSetting* GetFactoryPlacementSetting(GameEnums::FactoryType type);
  int GetShopPlacementLevel();
  const std::vector<int>* GetHarvesterUpgradeCost(GameEnums::UpgradeType type);
  // 0 without fuel. A fuel selector past the table uses the first fuel
  // variant; a level past the end of its list uses the list's last time.
  float GetFuelConsumptionTime(int levelNum);
  // None while the worker system is off, or when its selector is past the table.
  const WorkerAbTestData* GetWorkerPriceData();
  bool IsWorkerSystemTurnedOff() const;

  AbVariantTables& tables() { return tables_; }

  // Dimension 01 of the analytics service for an `ab_custom_dimensions` value.
  static std::string CustomDimensionFor(int abCustomDimensions);

 private:
  // The variant to use for `selector`, or -1 when even the fall-back is missing.
  int VariantIndex(const char* table, int selector, size_t count, int fallback);
  void Complain(const std::string& what);
  void LogUpdatedValues() const;
  const PlacementEntitiesSetting* CurrentPlacement();

  AbVariantTables tables_;
  RemoteConfigKit* kit_;
  AnalyticsCustomDimension* analytics_;
  bool duplicate_ = false;
  std::set<std::string> complaints_;
};

}  // namespace game

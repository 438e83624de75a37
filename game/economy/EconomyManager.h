// The player's two currencies and the game's price tables: crop rewards,
// harvester upgrade prices and powers (rebuilt by a closed formula for each
// harvester tier), worker prices and a few fixed amounts other screens read.
// Balances live only in the store; every change saves and raises its event.
#pragma once

#include <cstdint>
#include <vector>
#include "engine/scene/Object.h"

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "game/model/CropsEconomy.h"
#include "game/model/EconomySettings.h"
#include "game/model/GameEnums.h"
#include "game/model/SavedKeys.h"
#include "game/model/Upgrade.h"
#include "game/model/WorkerList.h"

namespace engine {
class KeyValueStore;
}

namespace game {

class AbTestingManager;

// The scene values (starting balances, upgrade lists, worker prices, formula
// constants, extra-sell minutes, gem prices) are the EconomySettings fields it
// starts from, under the same names.
class EconomyManager : public engine::Component, public EconomySettings {
 public:
  static inline EconomyManager* instance = nullptr;

  explicit EconomyManager(const EconomySettings& settings);

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

  // Currencies. Amounts past the int32 range stop at its limits.
  int Coins();
  void SetCoins(int value);
  int Gems();
  void SetGems(int value);
  void AddCoins(int coins);
  void SubtractCoins(int coins);  // no check: spending screens test the balance first
  void ResetCoins();
  int GetCoinValue() const { return _coins; }
  void AddGems(int gems);
  // Refused, with nothing changed, when the balance is below `gems` or
  // `gems` is negative: gems never go below zero. True when taken.
  bool SubtractGems(int gems);
  // Bought coins and gems (bundles, packs): added like any others, but kept
  // when the level fails.
  void AddPaidCoins(int coins);
  void AddPaidGems(int gems);

  // What the current level has spent, net of what was bought in it; a
  // failed level gives back its start balance less this.
  // Coins of a coin bundle bought in the shop screen: held in
  // coinsForIAPSession, and in the store with the next save (the gem price's),
  // until the screen closes and they are credited as paid coins. Coins a
  // visit cut short by a quit or a kill still holds are credited when the
  // economy next wakes.
  void HoldBundleCoins(int coins);
  void CreditBundleCoins();

  int CoinsSpentInLevel() const;
  int GemsSpentInLevel() const;
  void ResetLevelSpending();

  // Crop rewards.
  int GetCroppPrice(GameEnums::CropType cropType) const;
  int ReturntRewardAmount(GameEnums::CropType crop) const { return GetCroppPrice(crop); }
  void SetCroppPrice(GameEnums::CropType cropType, int reward);

  // Upgrade lists; none for a value outside UpgradeType.
  std::vector<Upgrade>* GetUpgradeCostData(GameEnums::UpgradeType type);
  void SetUpgradeCosts(GameEnums::UpgradeType type, const std::vector<int>& cost);

  void AssignAbTestingValues();
  void SetPricesofUpgrades();
  // With the power factor the current harvester tier was built from.
  void UpdatePriceOfUpgrades(std::vector<Upgrade>& list, int baseValue);
  void UpdatePriceOfUpgrades(std::vector<Upgrade>& list, int baseValue, float powerFactor);
  void UpgradeTier();
  void UpdateCropEconomiesAccordingToTier();

  // First-level prices of the current tier's four cutter upgrades.
  int BaseValueForRings() const;
  int BaseValueForSpikes() const;
  int BaseValueForRotationSpeed() const;
  int BaseValueForRadius() const;

  engine::Event<int> coinsValueChanged;
  engine::Event<int> gemsValueChanged;

  std::vector<CropsEconomy> cropsEconomies;
  int coinsForIAPSession = 0;
  int gemsForIAPSession = 0;
  // Gems added and taken by the calls above since the scene was built, for
  // the bot's summary and the end-to-end accounts (a failed level's restore
  // sets the balance without them).
  int64_t gemsAddedInSession = 0;
  int64_t gemsSubtractedInSession = 0;
  int analyticsBasedCoins = 0;

  // Handed over when the scene is wired (game/world/SceneWiring.cpp).
  engine::Handle<AbTestingManager> abTestingManager;

 private:
  bool abValuesAssigned_ = false;
  engine::KeyValueStore& store() const;
  // The tier's power factor: the one saved at its tier upgrade, or (for a
  // save from before it was kept) the current one, which is then kept.
  float TierPowerFactor();
  bool RestoreCropTable();
  void NoteSpending(const IntKey& key, int amount);

  int _coins = 0;
  int _gems = 0;
};

}  // namespace game

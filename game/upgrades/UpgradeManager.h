// The harvester's accumulated upgrade results, kept in the saved store
// (cutting power, extra storage, truck speed steps, harvester tier and its
// badge colour), the level of each of the six upgrade lines, and the
// upgrade events. Buying a level raises the increment events, which update
// the stored totals here, then onUpgradeCalled, which the model follows.
#pragma once

#include <functional>
#include <string_view>
#include "engine/scene/Object.h"

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "game/model/GameEnums.h"

namespace engine {
class KeyValueStore;
class Random;
}  // namespace engine

namespace game {

class EconomyManager;

struct Upgrade;

class UpgradeManager : public engine::Component {
 public:
  static inline UpgradeManager* instance = nullptr;
  static constexpr int MaxTier = 3;
  // Every line runs from level 0 to this level.
  static constexpr int kMaxLevel = 10;
  // The cutting power stops here: far past any speed or fuel effect, and the
  // tier powers computed from it (a few percent, grown by 1.1 a level) stay
  // well inside the int range.
  static constexpr float kMaxPowerFactor = 1.0e9f;

  // The saved key of a line's level. They hold the players' levels: never
  // rename one.
  static std::string_view LevelKey(GameEnums::UpgradeType type);
  // The four cutter lines make up a harvester tier; the truck lines do not.
  static bool IsCutterLine(GameEnums::UpgradeType type);
  // A stored level outside 0..kMaxLevel (a damaged or edited save) reads as
  // the nearest valid level, which is written back once with a log line.
  static int ReadLevel(engine::KeyValueStore& store, std::string_view key);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Saved totals; every read goes to the store, every write saves.
  float powerFactor() const;
  void SetPowerFactor(float value);
  int storageCapacity() const;
  void SetStorageCapacity(int value);
  float truckSpeed() const;
  void SetTruckSpeed(float value);
  int Tier() const;
  void SetTier(int value);
  // Stored as six hex digits; absent or unreadable: all components 0.
  engine::Vec4 TierColor() const;
  void SetTierColor(const engine::Vec4& color);

  int CurrentLevel(GameEnums::UpgradeType type) const;
  void SetCurrentLevel(GameEnums::UpgradeType type, int level);
  bool AllCutterLinesMaxed() const;

  void IncrementPower(float power);
  void IncrementCapacity(int capacity);
  void IncrementTruckSpeed();
  bool CheckIfMaxTierReached() const { return Tier() + 1 > MaxTier; }

  // One level of the line bought (its entry `bought` of the price list):
  // stores the new level, raises what it adds, calls `pay` (may be empty)
  // and then onUpgradeCalled. False, and nothing changes, at the cap.
  bool ApplyLevel(GameEnums::UpgradeType type, const Upgrade& bought,
                  const std::function<void()>& pay = {});
  // The next harvester tier: tier and colour saved, OnTierUpgraded, the
  // economy's next tier prices, and the four cutter lines back to level 0.
  void RaiseTier(engine::Random& random);

  // A level of that line was bought or reset.
  engine::Event<GameEnums::UpgradeType> onUpgradeCalled;
  engine::Event<float> incrementPower;
  engine::Event<int> incrementCapacity;
  engine::Event<> incrementTruckSpeed;
  engine::Event<> OnTierUpgraded;

  // Handed over when the scene is wired (game/world/SceneWiring.cpp).
  engine::Handle<EconomyManager> economyManager;

 private:
  engine::KeyValueStore& store() const;

  bool subscribed_ = false;
};

}  // namespace game

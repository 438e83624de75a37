// The harvester's accumulated upgrade results, kept in the saved store
// (cutting power, extra storage, truck speed steps, harvester tier), and the
// upgrade events. Buying a level is the upgrade screen's job; it raises the
// increment events, which update the stored totals here.
#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "game/core/GameEnums.h"

namespace game {

class UpgradeManager : public engine::Component {
public:
  static inline UpgradeManager *instance = nullptr;
  static constexpr int MaxTier = 3;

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

  void IncrementPower(float power);
  void IncrementCapacity(int capacity);
  void IncrementTruckSpeed();
  bool CheckIfMaxTierReached() const { return Tier() + 1 > MaxTier; }

  // A level of that line was bought or reset.
  engine::Event<GameEnums::UpgradeType> onUpgradeCalled;
  engine::Event<float> incrementPower;
  engine::Event<int> incrementCapacity;
  engine::Event<> incrementTruckSpeed;
  engine::Event<> OnTierUpgraded;

private:
  bool subscribed_ = false;
};

} // namespace game

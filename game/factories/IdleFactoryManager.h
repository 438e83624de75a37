// All factories as a group: initialises them when the game starts and
// answers the game's questions about them together (which unlocks at a
// level, how many are full, what they hold, how long until the last is
// full); it can empty them all at once. Every query walks the list in order.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/model/GameEnums.h"

namespace game {

class FactoryController;

class IdleFactoryManager : public engine::Component {
 public:
  // Set when the manager is created, for the scene builder and tests only.
  static inline IdleFactoryManager* instance = nullptr;

  void Awake() override;
  void OnDestroy() override;

  void Initialize();
  bool CheckIfFactoryIsUnlockedAtLevel(int levelNum) const;
  FactoryController* GetNewUnlockedFactory(int levelNum) const;
  float GetTotalPotentialEarnings() const;
  int GetUnlockedFactoriesCount() const;
  bool CheckIfFactoryIsUnlocked(GameEnums::FactoryType type) const;
  float GetPotentialEarnings(GameEnums::FactoryType type) const;
  void SellFromAllFactories();
  bool CheckIfAllUnlockedFactoriesAreFull() const;
  int GetFullFactoriesCount() const;
  std::string GetFullFactoriesName() const;
  bool CheckIfAFactoryIsAvailableToUnlock() const;
  float GetMaxFactoryTimeRequiredToFull() const;
  void ToggleTopCoinsFromFactories(bool on);

  std::vector<engine::Handle<FactoryController>> factoryControllers;

 private:
  FactoryController* FirstOfType(GameEnums::FactoryType type) const;
  template <class Fn>
  void ForEachUnlocked(Fn&& fn) const;
};

}  // namespace game

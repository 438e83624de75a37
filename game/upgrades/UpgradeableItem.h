// Base of the harvester parts that show an upgrade line: it keeps the
// line's level in the saved store under its Name, follows the upgrade
// events and the two power-ups that enlarge or speed up the cutter, and
// shows the stored level when it starts.
#pragma once

#include <string>
#include "engine/scene/Object.h"

#include "engine/scene/Component.h"
#include "game/model/GameEnums.h"

namespace game {

class PowerUpManager;
class UpgradeManager;

class UpgradeableItem : public engine::Component {
 public:
  // The saved key of this line's level.
  std::string Name;

  // 0..10; a stored level out of that range is clamped (and logged).
  int CurrentLevel() const;
  void SetCurrentLevel(int level);

  void Start() override;
  void OnDestroy() override;

  virtual void EnableObjectDependingOnCurrentLevel() {}
  // Raised for every line; each part acts on its own line only.
  virtual void UpgradeItem(GameEnums::UpgradeType upgradeType) {}
  virtual void PowerUpHarvester() {}
  virtual void PowerDownHarvester() {}
  virtual void InfinitePowerUpStart() {}
  virtual void InfinitePowerUpEnd() {}

  // Handed over when the scene is wired (game/world/SceneWiring.cpp).
  engine::Handle<PowerUpManager> powerUpManager;
  engine::Handle<UpgradeManager> upgradeManager;

 protected:
  bool FullLengthActive() const;
  bool InfiniteDamageActive() const;

 private:
  void Unsubscribe();
  bool subscribed_ = false;
};

}  // namespace game

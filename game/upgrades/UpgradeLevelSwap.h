// A part that shows one object per level of its line (the blade sets, the
// wheel sets): the stored level's object is shown, and a bought level
// shrinks the old one away and pops the new one in.
#pragma once

#include <vector>

#include "engine/scene/Object.h"
#include "game/upgrades/UpgradeableItem.h"

namespace engine {
class GameObject;
}

namespace game {

class UpgradeLevelSwap : public UpgradeableItem {
 public:
  static constexpr float kSwapSeconds = 0.3f;

  void EnableObjectDependingOnCurrentLevel() override;
  void UpgradeItem(GameEnums::UpgradeType upgradeType) override;

 protected:
  explicit UpgradeLevelSwap(GameEnums::UpgradeType type) : type_(type) {}
  virtual std::vector<engine::Handle<engine::GameObject>>& LevelObjects() = 0;
  virtual engine::Handle<engine::GameObject>& Current() = 0;

 private:
  // The object of the stored level, or null past the end of the list.
  engine::GameObject* ObjectOfLevel();
  GameEnums::UpgradeType type_;
};

}  // namespace game

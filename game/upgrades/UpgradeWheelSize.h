// The cutter head's size: it grows in its two cross axes with the level,
// and to its largest while the full-length power-up runs.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Object.h"
#include "game/upgrades/UpgradeableItem.h"

namespace engine {
class GameObject;
}

namespace game {

class UpgradeWheelSize : public UpgradeableItem {
 public:
  static constexpr float kSquashedScale = 0.5f;
  static constexpr float kTweenSeconds = 0.2f;

  // 0.8 at level 0, 1 at level 1, 1.12 at level 2, then scaleIncreasePerLevel a level.
  float ScaleAt(int level) const;
  // The head's scale at the stored level, remembered in `scale`.
  engine::Vec3 GetCurrentWheelWidth();
  // The head's largest scale, while the full-length power-up runs.
  engine::Vec3 PowerUpWheelWidth() const;

  void EnableObjectDependingOnCurrentLevel() override;
  void UpgradeItem(GameEnums::UpgradeType upgradeType) override;
  void PowerUpHarvester() override;
  void PowerDownHarvester() override;

  float scaleIncreasePerLevel = 0.1f;
  engine::Handle<engine::GameObject> scleParticleSizeIncrease;
  float scale = 1.0f;

 private:
  // The rings' line tweens the same head and lays the rings out when its
  // tween completes: only this line's own tweens are ever cancelled here.
  void CancelOwnTweens();
  int squashTween_ = 0;
  int growTween_ = 0;
};

}  // namespace game

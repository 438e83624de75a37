/*
 * Plays a bounce on the storage box when the capacity line changes: down to 0, up to 1.2, then
 * back to 1.
 */
#include "game/upgrades/UpgradeStorageCapacity.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Tween.h"

namespace game {

void UpgradeStorageCapacity::UpgradeItem(GameEnums::UpgradeType upgradeType) {
  if (upgradeType != GameEnums::UpgradeType::StorageCapacity) return;
  engine::Handle<engine::GameObject> box = currentCapacityActive;
  if (!box) return;
  engine::TweenManager& tweens = engine::Tween::Of(world());
  // Stops an earlier bounce still running on the box, which would otherwise compete with this one
  // for its scale.
  tweens.CancelAll(box);
  tweens.Scale(box, 0.0f, 0.3f).onComplete([box] {
    if (!box) return;
    engine::Tween::Of(box->world()).Scale(box, 1.2f, 0.2f).onComplete([box] {
      if (box) engine::Tween::Of(box->world()).Scale(box, 1.0f, 0.2f);
    });
  });
}

}  // namespace game

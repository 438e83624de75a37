/*
 * Scales the cutter head in y and z, leaving x at 1. The plain path and the end of the power-up
 * set the level's scale at once, while a bought level squashes the head to 0.5 and then grows it
 * to its target. The ids of both tweens are kept so that CancelOwnTweens can stop them before a
 * new animation or the power-up takes over.
 */
#include "game/upgrades/UpgradeWheelSize.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Tween.h"

namespace game {

float UpgradeWheelSize::ScaleAt(int level) const {
  if (level <= 0) return 0.8f;
  if (level == 1) return 1.0f;
  return 1.12f + scaleIncreasePerLevel * static_cast<float>(level - 2);
}

engine::Vec3 UpgradeWheelSize::GetCurrentWheelWidth() {
  scale = ScaleAt(CurrentLevel());
  return engine::Vec3(1.0f, scale, scale);
}

engine::Vec3 UpgradeWheelSize::PowerUpWheelWidth() const {
  // With the default step of 0.1 this is 2.0, just above the 1.92 that ScaleAt gives for level 10
  // (1.12 + 8 * 0.1).
  float s = 1.0f + scaleIncreasePerLevel * 10.0f;
  return engine::Vec3(1.0f, s, s);
}

void UpgradeWheelSize::EnableObjectDependingOnCurrentLevel() {
  transform().SetLocalScale(GetCurrentWheelWidth());
}

void UpgradeWheelSize::CancelOwnTweens() {
  engine::TweenManager& tweens = engine::Tween::Of(world());
  tweens.Cancel(squashTween_);
  tweens.Cancel(growTween_);
  squashTween_ = growTween_ = 0;
}

void UpgradeWheelSize::UpgradeItem(GameEnums::UpgradeType upgradeType) {
  if (upgradeType != GameEnums::UpgradeType::WheelSize) return;
  engine::TweenManager& tweens = engine::Tween::Of(world());
  engine::Handle<engine::GameObject> head = gameObject().handle();
  CancelOwnTweens();
  // A level bought while the power-up runs shows once it ends.
  engine::Vec3 target = GetCurrentWheelWidth();
  if (FullLengthActive()) target = PowerUpWheelWidth();
  engine::Handle<UpgradeWheelSize> self = handleAs<UpgradeWheelSize>();
  squashTween_ =
      tweens.Scale(head, engine::Vec3(1.0f, kSquashedScale, kSquashedScale), kTweenSeconds)
          .onComplete([self, head, target] {
            // The component or the head may be gone by the time the squash ends, so both handles
            // are tested first.
            UpgradeWheelSize* s = self.get();
            if (!s || !head) return;
            s->squashTween_ = 0;
            s->growTween_ = engine::Tween::Of(s->world())
                                .Scale(head, target, kTweenSeconds)
                                .ease(engine::Ease::InBack);
          });
}

void UpgradeWheelSize::PowerUpHarvester() {
  scale = PowerUpWheelWidth().y;
  // A purchase tween still running would overwrite the scale set next.
  CancelOwnTweens();
  transform().SetLocalScale(PowerUpWheelWidth());
  if (engine::GameObject* p = scleParticleSizeIncrease.get()) p->SetActive(true);
}

void UpgradeWheelSize::PowerDownHarvester() {
  transform().SetLocalScale(GetCurrentWheelWidth());
  if (engine::GameObject* p = scleParticleSizeIncrease.get()) p->SetActive(false);
}

}  // namespace game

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
  float s = 1.0f + scaleIncreasePerLevel * 10.0f;
  return engine::Vec3(1.0f, s, s);
}

void UpgradeWheelSize::EnableObjectDependingOnCurrentLevel() {
  transform().SetLocalScale(GetCurrentWheelWidth());
}

void UpgradeWheelSize::UpgradeItem(GameEnums::UpgradeType upgradeType) {
  if (upgradeType != GameEnums::UpgradeType::WheelSize) return;
  engine::TweenManager &tweens = engine::Tween::Of(world());
  engine::Handle<engine::GameObject> head = gameObject().handle();
  tweens.CancelAll(head);
  // A level bought while the power-up runs shows once it ends.
  engine::Vec3 target = GetCurrentWheelWidth();
  if (FullLengthActive()) target = PowerUpWheelWidth();
  tweens.Scale(head, engine::Vec3(1.0f, kSquashedScale, kSquashedScale), kTweenSeconds).onComplete([head, target] {
    if (engine::GameObject *h = head.get())
      engine::Tween::Of(h->world()).Scale(head, target, kTweenSeconds).ease(engine::Ease::InBack);
  });
}

void UpgradeWheelSize::PowerUpHarvester() {
  scale = PowerUpWheelWidth().y;
  engine::Tween::Of(world()).CancelAll(gameObject().handle());
  transform().SetLocalScale(PowerUpWheelWidth());
  if (engine::GameObject *p = scleParticleSizeIncrease.get()) p->SetActive(true);
}

void UpgradeWheelSize::PowerDownHarvester() {
  transform().SetLocalScale(GetCurrentWheelWidth());
  if (engine::GameObject *p = scleParticleSizeIncrease.get()) p->SetActive(false);
}

}  // namespace game

#include "game/upgrades/UpgradeWheelWidth.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Tween.h"
#include "game/upgrades/UpgradeManager.h"
#include "game/upgrades/UpgradeWheelSize.h"

namespace game {
namespace {

constexpr int kLevels = UpgradeManager::kMaxLevel + 1;

void SetLocalX(engine::GameObject* go, float x) {
  if (!go) return;
  engine::Vec3 p = go->transform().localPosition();
  go->transform().SetLocalPosition({x, p.y, p.z});
}

void SetScaleX(engine::GameObject* go, float x) {
  if (!go) return;
  engine::Vec3 s = go->transform().localScale();
  go->transform().SetLocalScale({x, s.y, s.z});
}

// Which of the five collider heights a level uses.
int ColliderStep(int level) {
  static constexpr int kSteps[kLevels] = {-1, 0, 1, 1, 2, 2, 2, 3, 3, 4, 4};
  return kSteps[level];
}

int LastEffect(int level) {
  if (level == 0) return 0;
  if (level <= 2) return 1;
  return level <= 6 ? 2 : 3;
}

}  // namespace

bool UpgradeWheelWidth::LayoutComplete() const {
  size_t steps = kLevels - 1;
  return starOffsetMultiplier.size() >= kLevels && discOffset.size() >= steps &&
         rodScale.size() >= steps && headMountScale.size() >= steps && starsScale.size() >= steps &&
         colliderHeight.size() >= 5;
}

UpgradeWheelWidth::Step UpgradeWheelWidth::StepOf(int level) const {
  if (level == 0) return {defaultDiskPosition, 1.0f, 1.0f, 1.0f, defaultColliderHeight, 0};
  size_t k = static_cast<size_t>(level - 1);
  return {defaultDiskPosition + discOffset[k],
          rodScale[k],
          headMountScale[k],
          starsScale[k],
          colliderHeight[static_cast<size_t>(ColliderStep(level))],
          LastEffect(level)};
}

void UpgradeWheelWidth::ShowStars(int count) {
  for (size_t i = 0; i < stars.size(); ++i)
    if (engine::GameObject* star = stars[i].get()) star->SetActive(static_cast<int>(i) < count);
}

void UpgradeWheelWidth::ShowEffects(int last) {
  for (size_t i = 0; i < particleEffects.size(); ++i)
    if (engine::GameObject* effect = particleEffects[i].get())
      effect->SetActive(static_cast<int>(i) <= last);
}

void UpgradeWheelWidth::SetColliderHeight(float height) {
  for (engine::BoxCollider* box : {wheelCollider.get(), particleSystemCollider.get()})
    if (box) {
      engine::Vec3 size = box->size();
      box->SetSize({height, size.y, size.z});
    }
}

void UpgradeWheelWidth::CancelOwnTweens() {
  engine::TweenManager& tweens = engine::Tween::Of(world());
  tweens.Cancel(squashTween_);
  tweens.Cancel(headTween_);
  squashTween_ = headTween_ = 0;
}

void UpgradeWheelWidth::TweenHead(const engine::Vec3& to) {
  engine::Handle<engine::GameObject> head = wheelHead;
  // A squash still running is this line's own: the layout it waited for is
  // being applied now.
  CancelOwnTweens();
  if (!head) return;
  headTween_ = engine::Tween::Of(world()).Scale(head, to, kTweenSeconds);
}

// `level` picks the disks, scales and collider; `shown` blades are placed
// with that level's spacing.
void UpgradeWheelWidth::ApplyLayout(int level, int shown) {
  // A level outside 0..10 (only a damaged save gives one, and the level is
  // clamped when read) leaves everything where it is.
  if (level < 0 || level >= kLevels || !LayoutComplete()) {
    engine::Log::Warn("UpgradeWheelWidth: no layout for level ", level);
    return;
  }
  float spacing = starOffsetMultiplier[static_cast<size_t>(level)] * defaultOffset;
  for (int i = 0; i < shown && i < static_cast<int>(stars.size()); ++i)
    SetLocalX(stars[static_cast<size_t>(i)].get(), defaultOffset + spacing * static_cast<float>(i));
  Step step = StepOf(level);
  SetLocalX(leftMount.get(), -step.disk);
  SetLocalX(rightMount.get(), step.disk);
  // The disks keep their own height and depth: on this model they sit on the
  // axle, in front of the mounts' brackets.
  SetLocalX(leftDisk.get(), -step.disk);
  SetLocalX(rightDisk.get(), step.disk);
  transform().SetLocalScale({step.stars, 1.0f, 1.0f});
  SetScaleX(centerRod.get(), step.rod);
  SetScaleX(centerMount.get(), step.mount);
  SetColliderHeight(step.collider);
  ShowEffects(step.effects);
  TweenHead(currentScale);
}

void UpgradeWheelWidth::EnableObjectDependingOnCurrentLevel() {
  int level = CurrentLevel();
  ShowStars(level + 3);
  ShowEffects(0);
  if (engine::GameObject* head = wheelHead.get())
    if (auto* size = head->GetComponent<UpgradeWheelSize>())
      currentScale = size->GetCurrentWheelWidth();
  ApplyLayout(level, level + 3);
}

void UpgradeWheelWidth::UpgradeItem(GameEnums::UpgradeType upgradeType) {
  // The widest layout stays while the power-up runs; its end shows the level.
  if (upgradeType != GameEnums::UpgradeType::NumberOfRings || FullLengthActive()) return;
  engine::Handle<engine::GameObject> head = wheelHead;
  engine::Handle<UpgradeWheelWidth> self = handleAs<UpgradeWheelWidth>();
  auto relayout = [self] {
    UpgradeWheelWidth* w = self.get();
    if (!w) return;
    w->squashTween_ = 0;
    if (w->FullLengthActive()) return;
    // The head's size may have been bought since the layout was last shown.
    w->EnableObjectDependingOnCurrentLevel();
  };
  if (!head) {
    relayout();
    return;
  }
  CancelOwnTweens();
  squashTween_ =
      engine::Tween::Of(world()).Scale(head, squishedScale, kTweenSeconds).onComplete(relayout);
}

void UpgradeWheelWidth::PowerUpHarvester() {
  if (!LayoutComplete()) return;
  ShowStars(kMaxStars);
  if (engine::GameObject* head = wheelHead.get())
    if (auto* size = head->GetComponent<UpgradeWheelSize>())
      currentScale = size->PowerUpWheelWidth();
  ApplyLayout(UpgradeManager::kMaxLevel, kMaxStars);
  ShowEffects(static_cast<int>(particleEffects.size()));
}

void UpgradeWheelWidth::PowerDownHarvester() { EnableObjectDependingOnCurrentLevel(); }

}  // namespace game

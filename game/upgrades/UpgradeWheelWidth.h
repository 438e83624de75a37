// The width of the cutter (its rings): level L shows L + 3 rings spread by
// that level's layout, moves the end disks and mounts out, stretches the
// rod, the mount and the ring group, and widens the cutter's collider. The
// full-length power-up shows the widest layout while it runs.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Object.h"
#include "game/upgrades/UpgradeableItem.h"

namespace engine {
class BoxCollider;
class GameObject;
}  // namespace engine

namespace game {

class UpgradeWheelWidth : public UpgradeableItem {
 public:
  static constexpr int kMaxStars = 13;
  static constexpr float kTweenSeconds = 0.3f;

  void EnableObjectDependingOnCurrentLevel() override;
  void UpgradeItem(GameEnums::UpgradeType upgradeType) override;
  void PowerUpHarvester() override;
  void PowerDownHarvester() override;

  // Whether the layout arrays have the sizes every level needs.
  bool LayoutComplete() const;

  engine::Handle<engine::GameObject> wheelHead;  // carries the UpgradeWheelSize
  std::vector<engine::Handle<engine::GameObject>> stars;
  engine::Handle<engine::GameObject> leftDisk, rightDisk, leftMount, rightMount, centerRod,
      centerMount;
  // The cutter's trigger box: its x size is the collider height below.
  engine::Handle<engine::BoxCollider> wheelCollider, particleSystemCollider;
  std::vector<float> starOffsetMultiplier;                              // levels 0 to 10
  std::vector<float> discOffset, rodScale, headMountScale, starsScale;  // levels 1 to 10
  std::vector<float> colliderHeight;                                    // 5 steps
  float defaultColliderHeight = 1.8f;                                   // level 0
  float defaultDiskPosition = 0.0f;
  float defaultOffset = 0.0f;
  std::vector<engine::Handle<engine::GameObject>> particleEffects;  // 4
  engine::Vec3 squishedScale{1.0f, 0.6f, 0.6f};
  engine::Vec3 currentScale{1.0f};

 private:
  struct Step {
    float disk, rod, mount, stars, collider;
    int effects;  // effects 0 to this are shown
  };
  Step StepOf(int level) const;
  void ShowStars(int count);
  void ShowEffects(int last);
  void ApplyLayout(int level, int shown);
  void TweenHead(const engine::Vec3& to);
  // The head's size line tweens the same head: only this line's own tweens
  // are ever cancelled here.
  void CancelOwnTweens();
  void SetColliderHeight(float height);

  int squashTween_ = 0;
  int headTween_ = 0;
};

}  // namespace game

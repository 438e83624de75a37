// Moves its object (or, with isUi, its widget) between `from` and `to`:
// at start once, or back and forth without end with isLoop; PlayForward and
// PlayBackwards run one leg on request.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/time/TweenBuilder.h"

namespace game {

class TweenPosition : public engine::Component {
 public:
  void Start() override;

  void ResetToBeginning();
  void PlayForward() { PlayTo(to); }
  void PlayBackwards() { PlayTo(from); }
  void SetFrom() { from = LocalPosition(); }
  void SetTo() { to = LocalPosition(); }

  engine::Vec3 from{0.0f};
  engine::Vec3 to{0.0f};
  bool isLoop = false;
  bool isUi = false;
  float duration = 1.0f;
  float startDelay = 0.0f;

 private:
  // A widget's local position is its anchored position.
  engine::Vec3 LocalPosition() const;
  void SetLocalPosition(const engine::Vec3& p);
  void PlayTo(const engine::Vec3& target);
  // The widget's anchored position for isUi, else the local or world position.
  engine::TweenBuilder TweenTo(const engine::Vec3& target, bool worldSpace);
};

}  // namespace game

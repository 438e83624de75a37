// The first-time tutorial's arrow on the screen: it pulses, turns about the
// screen's centre so that it points from the harvester toward the current
// step's target, and moves in or out when the camera zooms.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/time/Task.h"
#include "engine/ui/Image.h"

namespace game {

class FTUEManager;
class UIManager;

class TweenScale : public engine::Component {
 public:
  static constexpr float kPulseScale = 1.7f;
  static constexpr float kPulseSeconds = 0.4f;
  static constexpr float kUpY = -350.0f;
  static constexpr float kDownY = -500.0f;
  static constexpr float kResetY = -750.0f;
  static constexpr float kMoveSeconds = 0.5f;

  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

  void MoveArrowUpwards();
  void MoveArrowDownwards();
  void ResetArrow();

  engine::Handle<engine::Image> arrow;
  float changeInYValue = 250.0f;

  engine::Vec3 targ{0.0f};
  engine::Vec2 defaultPos{0.0f};
  float defaultYPosition = 0.0f;
  bool callAnotherAnimation = true;

  // Set by the scene builder.
  engine::Handle<FTUEManager> ftue;
  engine::Handle<engine::GameObject> harvester;
  engine::Handle<UIManager> hub;

 private:
  void MoveArrowTo(float y);
  engine::Task CoolDown();
  bool subscribed_ = false;
};

}  // namespace game

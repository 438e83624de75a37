// The screen-space canvas of the gameplay controls: switched off (joystick,
// taps, opacity, the interactive UI canvas) while a full-screen panel is up.
#pragma once

#include "engine/scene/Component.h"

namespace engine {
class CanvasGroup;
class VirtualJoystick;
}  // namespace engine

namespace game {

class MainCanvas : public engine::Component {
 public:
  void Start() override;
  void OnDestroy() override;

  // True puts the controls back.
  void DisableScreenSpacePanels(bool toggle);

  engine::Handle<engine::VirtualJoystick> joystick;
  engine::Handle<engine::CanvasGroup> canvasGroup;

 private:
  bool subscribed_ = false;
};

}  // namespace game

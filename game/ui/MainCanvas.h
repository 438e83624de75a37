// The screen-space canvas of the gameplay controls: switched off (joystick,
// taps, opacity, the interactive UI canvas) while a full-screen panel is up.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Connection.h"
#include "engine/scene/Object.h"

namespace engine {
class CanvasGroup;
class VirtualJoystick;
}  // namespace engine

namespace game {

class GameManager;
class UIManager;

class MainCanvas : public engine::Component {
 public:
  void Start() override;
  void OnDestroy() override;

  // True puts the controls back.
  void DisableScreenSpacePanels(bool toggle);

  engine::Handle<engine::VirtualJoystick> joystick;
  engine::Handle<engine::CanvasGroup> canvasGroup;

  // Handed over when the scene is wired (game/world/SceneWiring.cpp).
  engine::Handle<GameManager> gameManager;
  engine::Handle<UIManager> uiManager;

 private:
  engine::Connections subscriptions_;  // ended when it goes
};

}  // namespace game

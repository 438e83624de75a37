// The keyboard and a gamepad of one World, fed by the platform between
// frames like touches: WASD or the arrow keys and the gamepad's left stick or
// d-pad steer, Escape or the gamepad's east button is "back". The UI turns
// steering into a finger on the on-screen stick (ControlsRouter), so the
// game's steering reads them exactly as it reads a touch.
// steering() is the keyboard's while a steering key is held, else the
// gamepad's: keys give a full push (a diagonal as long as a straight one),
// the stick its own deflection past a dead zone, never longer than 1.
// backPressed() holds for the frame after the press; onBack is raised as it
// arrives.
#pragma once

#include <optional>

#include "engine/core/Math.h"
#include "engine/input/GamepadState.h"
#include "engine/input/Key.h"
#include "engine/scene/Event.h"
#include "engine/scene/WorldSystem.h"

namespace engine {

class Controls : public WorldSystem {
 public:
  // Of the stick's full push; a resting stick reads a little off centre.
  static constexpr float kGamepadDeadZone = 0.2f;

  int order() const override { return 1000; }  // with Input, after every reader of the frame
  void OnEndOfFrame(World& world) override { backPressed_ = false; }

  // Platform side.
  void SetKey(Key key, bool down);
  // Every frame while a gamepad is connected.
  void SetGamepad(const GamepadState& state);
  void ClearGamepad();
  // The window lost focus: every key and button is up.
  void ReleaseAll();

  // Game side.
  bool IsDown(Key key) const { return keys_[static_cast<int>(key)]; }
  bool hasGamepad() const { return gamepad_.has_value(); }
  Vec2 steering() const;
  bool backPressed() const { return backPressed_; }

  Event<> onBack;
  // Raised when steering() changes.
  Event<Vec2> onSteeringChanged;

 private:
  Vec2 KeyboardSteering() const;
  Vec2 GamepadSteering() const;
  void Changed(Vec2 before);
  void Back();

  bool keys_[kKeyCount] = {};
  std::optional<GamepadState> gamepad_;
  bool backPressed_ = false;
};

}  // namespace engine

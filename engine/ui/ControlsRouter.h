// Brings the keyboard and the gamepad (Controls) into the UI the way a
// finger would: steering holds the scene's on-screen stick with a finger of
// its own at the steering's deflection, and "back" taps the close button of
// the screen on top (a Button marked closesOnBack whose centre no other
// widget covers; of two, the one made last). The stick then drives whatever
// reads it, so the game cannot tell a key from a touch. A real finger that
// holds the stick keeps it: the keys wait until it lets go.
// Made with the first stick of a World (or by the app); it follows Controls
// as each change arrives and again at the end of every frame, so a key held
// while the stick was covered takes it as soon as it can be pressed.
#pragma once

#include "engine/scene/Object.h"
#include "engine/scene/WorldSystem.h"
#include "engine/ui/StickFinger.h"

namespace engine {

class Button;
class VirtualJoystick;
class World;

class ControlsRouter : public WorldSystem {
 public:
  // Away from the mouse (0), the platform's touches (1, 2, ...) and the autoplay bot's (100...).
  static constexpr int kSteeringFinger = 200;
  static constexpr int kBackFinger = 201;

  explicit ControlsRouter(World& world);

  int order() const override { return 1001; }  // after Input has closed the frame
  void OnEndOfFrame(World& world) override { Sync(); }

  // The button "back" would tap now, or null.
  Button* BackTarget() const;
  bool steering() const { return finger_.holding(); }

 private:
  void Sync();
  void Back();
  VirtualJoystick* Stick();

  World& world_;
  StickFinger finger_;
  Handle<VirtualJoystick> stick_;
};

}  // namespace engine

// The player's vibration switch: shows its on or off face from the saved
// "vibrate" key and sets the device's haptics switch to match.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"

namespace game {

class VibrationButton : public engine::Component {
 public:
  void Start() override;

  void ToggleVibration();
  bool VibrateSwitch() const;
  void SetVibrateSwitch(bool on);

  engine::Handle<engine::Button> vibrationButton;
  engine::Handle<engine::GameObject> OnImage;
  engine::Handle<engine::GameObject> OffImage;

 private:
  void Refresh();
};

}  // namespace game

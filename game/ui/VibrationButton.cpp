/*
 * Flips the saved vibration setting on a click and brings the two faces and the device's haptics
 * in line with it.
 */
#include "game/ui/VibrationButton.h"

#include "engine/scene/World.h"
#include "engine/services/DeviceServices.h"
#include "game/model/SavedKeys.h"

namespace game {

void VibrationButton::Start() {
  if (engine::Button* button = vibrationButton.get()) {
    engine::Handle<VibrationButton> self(this);
    button->onClick.Subscribe(this, [self] {
      if (self) self->ToggleVibration();
    });
  }
  // Applies the saved choice at start, without waiting for a click.
  Refresh();
}

bool VibrationButton::VibrateSwitch() const {
  // Anything but 1 counts as off.
  return Saved<int>(world().store(), keys::kVibrate).Get() == 1;
}

void VibrationButton::SetVibrateSwitch(bool on) {
  Saved<int>(world().store(), keys::kVibrate).Set(on ? 1 : 0);
}

void VibrationButton::ToggleVibration() {
  SetVibrateSwitch(!VibrateSwitch());
  // Refresh reads the setting back from the store, so it has to follow the write.
  Refresh();
}

void VibrationButton::Refresh() {
  bool on = VibrateSwitch();
  if (engine::GameObject* face = OnImage.get()) face->SetActive(on);
  if (engine::GameObject* face = OffImage.get()) face->SetActive(!on);
  world().system<engine::DeviceServices>().SetHapticsEnabled(on);
}

}  // namespace game

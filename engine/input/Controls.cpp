/*
 * Keeps the held keys and the latest gamepad state, and derives steering from them on demand. Each
 * setter reads steering() before it alters that state and passes the old value to Changed, which
 * raises the event only if the result differs.
 */
#include "engine/input/Controls.h"

#include <cmath>

namespace engine {
namespace {

// Opposite directions cancel out, and a diagonal is normalized: up with right gives about (0.71,
// 0.71).
Vec2 Digital(bool up, bool down, bool left, bool right) {
  Vec2 v(static_cast<float>(right) - static_cast<float>(left),
         static_cast<float>(up) - static_cast<float>(down));
  float length = glm::length(v);
  return length > 0.0f ? v / length : v;
}

}  // namespace

void Controls::SetKey(Key key, bool down) {
  bool& held = keys_[static_cast<int>(key)];
  if (held == down) return;  // the platform's key repeat
  Vec2 before = steering();
  held = down;
  if (key == Key::Escape && down) Back();
  Changed(before);
}

void Controls::SetGamepad(const GamepadState& state) {
  Vec2 before = steering();
  // The state arrives every frame, so a back press is the change from up to down; holding the
  // button does not repeat it.
  bool wasBack = gamepad_ && gamepad_->east;
  gamepad_ = state;
  if (state.east && !wasBack) Back();
  Changed(before);
}

void Controls::ClearGamepad() {
  if (!gamepad_) return;
  Vec2 before = steering();
  gamepad_.reset();
  Changed(before);
}

void Controls::ReleaseAll() {
  Vec2 before = steering();
  for (bool& k : keys_) k = false;
  gamepad_.reset();
  Changed(before);
}

Vec2 Controls::KeyboardSteering() const {
  return Digital(IsDown(Key::W) || IsDown(Key::Up), IsDown(Key::S) || IsDown(Key::Down),
                 IsDown(Key::A) || IsDown(Key::Left), IsDown(Key::D) || IsDown(Key::Right));
}

Vec2 Controls::GamepadSteering() const {
  if (!gamepad_) return Vec2(0.0f);
  const GamepadState& g = *gamepad_;
  Vec2 pad = Digital(g.dpadUp, g.dpadDown, g.dpadLeft, g.dpadRight);
  if (pad != Vec2(0.0f)) return pad;
  Vec2 stick = g.leftStick;
  if (!std::isfinite(stick.x) || !std::isfinite(stick.y)) return Vec2(0.0f);
  float length = glm::length(stick);
  // This return also keeps a centred stick, whose length is 0, from reaching the division below.
  if (length <= kGamepadDeadZone) return Vec2(0.0f);
  // Past the dead zone the push grows from nothing, so a slow start is possible.
  float push = std::min(1.0f, (length - kGamepadDeadZone) / (1.0f - kGamepadDeadZone));
  // With a dead zone of 0.2, a deflection of 0.6 gives a push of 0.4 / 0.8 = 0.5 in the same
  // direction.
  return stick / length * push;
}

Vec2 Controls::steering() const {
  Vec2 keys = KeyboardSteering();
  return keys != Vec2(0.0f) ? keys : GamepadSteering();
}

void Controls::Changed(Vec2 before) {
  Vec2 now = steering();
  // Pressing Up while W is held leaves steering as it was, so nothing is raised.
  if (now != before) onSteeringChanged.Raise(now);
}

void Controls::Back() {
  backPressed_ = true;
  onBack.Raise();
}

}  // namespace engine

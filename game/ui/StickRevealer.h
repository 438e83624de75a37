// Keeps the on-screen stick out of sight until the player first touches it,
// so a resting stick is never drawn over the harvester; from the first touch
// on it shows as usual.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class GameObject;
class VirtualJoystick;
}  // namespace engine

namespace game {

class StickRevealer : public engine::Component {
 public:
  void Update() override;

  engine::Handle<engine::VirtualJoystick> stick;
  engine::Handle<engine::GameObject> looks;  // the stick's background (and its handle)
  bool touched() const { return touched_; }

 private:
  bool touched_ = false;
};

}  // namespace game

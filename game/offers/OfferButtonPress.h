// The press of an offer button: it shrinks to half its size (0.3 s, ease in
// back), grows back (0.3 s, ease out back), and only then runs the offer.
// A button already on its way through a press ignores further taps, so
// each offer acts once per press.
#pragma once

#include <functional>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/time/Task.h"

namespace engine {
class Component;
}

namespace game {

class OfferButtonPress {
 public:
  static constexpr float kStepSeconds = 0.3f;

  // Starts the press on `owner`; false when that button is still pressing.
  bool Press(engine::Component& owner, engine::GameObject* button, std::function<void()> action);
  bool Pressing(const engine::GameObject* button) const;
  // The owner's tasks stopped (it was disabled): no press is running.
  void Clear() { pressing_.clear(); }

 private:
  engine::Task Run(engine::Component& owner, engine::Handle<engine::GameObject> button,
                   std::function<void()> action);
  std::vector<engine::Handle<engine::GameObject>> pressing_;
};

}  // namespace game

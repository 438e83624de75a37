// The last guard of the play area: a body that still found a way off the
// ground (a gap in the walls, a push through one) and fell below
// `fallHeight` is put back at `returnPosition`, at rest, and OnReturned is
// raised so that the game can catch up with where it is now.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

namespace game {

class SafetyNet : public engine::Component {
 public:
  void FixedUpdate() override;

  float fallHeight = -2.0f;
  engine::Vec3 returnPosition{0.0f};
  engine::Vec3 returnEulerAngles{0.0f};
  engine::Event<> OnReturned;

  int returns() const { return returns_; }

 private:
  int returns_ = 0;
};

}  // namespace game

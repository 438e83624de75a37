// Switches a station between its two colliders: the station's own and the
// floor it stands on, so the harvester can drive onto a platform from the
// field and is then held by its edges.
#pragma once

#include "engine/physics/BoxCollider.h"
#include "engine/scene/Component.h"

namespace game {

class ToggleCollider : public engine::Component {
 public:
  void ControlCollider(bool toggle) {
    if (engine::BoxCollider* c = Stationcollider.get()) c->SetEnabled(toggle);
  }
  void ControlFloorCollider(bool toggle) {
    if (engine::BoxCollider* c = floorCollider.get()) c->SetEnabled(toggle);
  }

  engine::Handle<engine::BoxCollider> Stationcollider;
  engine::Handle<engine::BoxCollider> floorCollider;
};

}  // namespace game

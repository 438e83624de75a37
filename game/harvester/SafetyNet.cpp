#include "game/harvester/SafetyNet.h"

#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace game {

void SafetyNet::FixedUpdate() {
  engine::Vec3 at = transform().position();
  if (!(at.y < fallHeight)) return;
  // Worth a warning: the walls should have kept it on the ground.
  engine::Log::Warn("SafetyNet: '", gameObject().name(), "' fell off at (", at.x, ", ", at.z,
                    "); put back");
  transform().SetPosition(returnPosition);
  transform().SetEulerAngles(returnEulerAngles);
  if (auto* body = gameObject().GetComponent<engine::Rigidbody>()) {
    body->SetVelocity(engine::Vec3(0.0f));
    body->SetAngularVelocity(engine::Vec3(0.0f));
  }
  ++returns_;
  OnReturned.Raise();
}

}  // namespace game

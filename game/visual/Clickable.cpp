/*
 * Polls for a press of button 0 and raises OnClicked when it lands on this object. Update tests
 * the button first, then the interface, then the ray, so frames without a press cast no ray.
 */
#include "game/visual/Clickable.h"

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/util/MissingLink.h"
#include "game/util/TolvaUtils.h"

namespace game {

void Clickable::Start() {
  if (!camera) ReportMissingLink(*this, "Clickable", "camera");
}

void Clickable::Update() {
  auto* input = world().findSystem<engine::Input>();
  if (!input || !input->GetMouseButtonDown(0)) return;
  if (TolvaUtils::IsPointerOverUIObject(world())) return;
  if (HitsThisObject()) OnClicked.Raise();
}

bool Clickable::HitsThisObject() const {
  const engine::Camera* cam = camera.get();
  if (!cam) return false;
  // The input system needs no check here, as Update has already found it.
  engine::Ray ray = cam->ScreenPointToRay(world().system<engine::Input>().mousePosition());
  engine::RaycastHit hit;
  // Tap targets are often triggers (a coin, a station), so they count.
  if (!engine::Physics::Raycast(world(), ray.origin, ray.direction, kMaxDistance, layerToDetect,
                                &hit, engine::QueryTriggers::Collide))
    return false;
  // Compared by identity: a hit on a different object, a child included, is no click.
  return hit.gameObject() == &gameObject();
}

}  // namespace game

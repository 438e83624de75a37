// The area check of a factory.
#include "game/factories/FactoryAreaDetection.h"

#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameManager.h"
#include "game/factories/FactoryController.h"

namespace game {

bool FactoryAreaDetection::HarvesterHit() const {
  engine::Collider* box = area.get();
  if (!box) return false;
  const engine::Transform& t = transform();
  // The box swept a short way forward: a sweep misses what it starts inside,
  // so what already stands in the box counts too. The harvester's cutter is
  // a trigger, so triggers count.
  const engine::Vec3 centre = box->bounds().center();
  if (!engine::Physics::OverlapBox(world(), centre, kHalfExtents, t.rotation(), layerMask,
                                   engine::QueryTriggers::Collide)
           .empty())
    return true;
  engine::RaycastHit hit;
  return engine::Physics::BoxCast(world(), centre, kHalfExtents, t.forward(), t.rotation(),
                                  kCastDistance, layerMask, &hit, engine::QueryTriggers::Collide);
}

void FactoryAreaDetection::Update() {
  GameManager* gm = gameManager.get();
  FactoryController* f = factory.get();
  if (!gm || !f || !area) {
    if (!warned_)
      engine::Log::Warn("FactoryAreaDetection '", gameObject().name(),
                        "': no game manager, factory or area collider");
    warned_ = true;
    return;
  }
  const bool hit = HarvesterHit();
  if (hit && !shown_) {
    shown_ = true;
    gm->ShowFactoryInfoPanel(*f);
  } else if (!hit && shown_) {
    shown_ = false;
    gm->HideFactoryPanel();
  }
}

}  // namespace game

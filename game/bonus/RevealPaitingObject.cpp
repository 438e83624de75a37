/*
 * Finds the painting among its ancestors at start and tells it when the player first enters the
 * trigger.
 */
#include "game/bonus/RevealPaitingObject.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"

namespace game {

void RevealPaitingObject::FromTemplate(engine::GameObject& object, const engine::JsonField&,
                                       engine::TemplateContext&) {
  object.AddComponent<RevealPaitingObject>();
}

void RevealPaitingObject::Start() {
  // A controller set beforehand is kept; otherwise the nearest ancestor with the component wins.
  for (engine::Transform* t = transform().parent(); t && !revealPaitingController; t = t->parent())
    if (auto* painting = t->gameObject().GetComponent<PaintingHotspots>())
      revealPaitingController = painting->handleAs<PaintingHotspots>();
}

void RevealPaitingObject::OnTriggerEnter(engine::Collider& other) {
  if (reported_ || !other.gameObject().CompareTag("Player")) return;
  // Set before reporting, so a second collider entering can't report the point again.
  reported_ = true;
  if (PaintingHotspots* painting = revealPaitingController.get())
    painting->PaintingRevealObjectCollided(gameObject());
  gameObject().SetActive(false);
}

}  // namespace game

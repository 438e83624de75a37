/*
 * Scrolls one material's main texture each frame while isMoving is set, and ties that flag to the
 * steering's drag events. Start and the enable, disable and destroy callbacks go through
 * ListenToDrags, so the two handlers are subscribed at most once.
 */
#include "game/visual/AnimateTextureOffset.h"

#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/harvester/JoystickMovement.h"
#include "game/util/MissingLink.h"

namespace game {

void AnimateTextureOffset::Start() {
  renderer_ = gameObject().GetComponent<engine::MeshRenderer>();
  if (!renderer_ || materialIndex >= renderer_->sharedMaterials().size())
    ReportMissingLinkOnce(reported_, *this, "AnimateTextureOffset",
                          "material " + std::to_string(materialIndex) + " on its renderer");
  if (!joystickMovement)
    ReportMissingLinkOnce(reported_, *this, "AnimateTextureOffset", "steering");
  // The steering may be set only after OnEnable ran in the same batch.
  ListenToDrags(true);
}

void AnimateTextureOffset::ListenToDrags(bool on) {
  JoystickMovement* steering = joystickMovement.get();
  // The flag makes repeated calls harmless: Start after an OnEnable that already subscribed
  // returns here. Without a steering the flag stays as it was, so a later call can still
  // subscribe.
  if (!steering || listening_ == on) return;
  listening_ = on;
  if (on) {
    steering->OnDragStart.Add(this, &AnimateTextureOffset::DragStart);
    steering->OnDragEnd.Add(this, &AnimateTextureOffset::DragEnd);
  } else {
    steering->OnDragStart.Remove(this, &AnimateTextureOffset::DragStart);
    steering->OnDragEnd.Remove(this, &AnimateTextureOffset::DragEnd);
  }
}

void AnimateTextureOffset::Update() {
  engine::MeshRenderer* renderer = renderer_.get();
  if (!isMoving || !renderer || materialIndex >= renderer->sharedMaterials().size()) return;
  // A function of the world clock, not a running sum: at scrollSpeed 0.5 and time 10 the offset is
  // 5.0.
  float offset = static_cast<float>(world().time().time()) * scrollSpeed;
  renderer->material(materialIndex)
      .SetTextureOffset(engine::Material::kMainTexture, engine::Vec2(offset, 0.0f));
}

}  // namespace game

/*
 * Reaches the transform and world through the owning object, so both calls need the component to
 * be attached.
 */
#include "engine/scene/Component.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }

World& Component::world() const { return gameObject_->world(); }

void Component::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  // Before attachment only the flag is stored.
  if (gameObject_) gameObject_->world().Refresh(*this);
}

}  // namespace engine

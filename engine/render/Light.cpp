/*
 * Keeps a light registered with its world's RenderSystem while it is enabled and derives its unit
 * direction from the transform.
 */
#include "engine/render/Light.h"

#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

void Light::OnEnable() { world().system<RenderSystem>().Register(*this); }

void Light::OnDisable() {
  // Uses the lookup that may find nothing, so disabling a light without a render system does
  // nothing.
  if (auto* system = world().findSystem<RenderSystem>()) system->Unregister(*this);
}

Vec3 Light::direction() const { return glm::normalize(transform().forward()); }

}  // namespace engine

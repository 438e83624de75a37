#include "game/harvester/PickableCapacityVisual.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/visual/Emission.h"

namespace game {

engine::Material* PickableCapacityVisual::Clone() {
  if (!meshRenderer) meshRenderer = gameObject().GetComponentInChildren<engine::MeshRenderer>(true);
  engine::MeshRenderer* renderer = meshRenderer.get();
  if (!renderer || renderer->sharedMaterials().empty()) return nullptr;
  // The renderer's own copy: the other items keep the shared material.
  engine::Material& own = renderer->material(0);
  if (!cloned_) {
    cloned_ = true;
    baseColor_ = own.color();
  }
  return &own;
}

void PickableCapacityVisual::Start() { Clone(); }

void PickableCapacityVisual::Apply(const engine::Vec4& emission) {
  if (engine::Material* m = Clone()) SetEmissionColor(*m, baseColor_, emission);
}

void PickableCapacityVisual::FixedUpdate() {
  if (!shouldStart) return;
  float t = engine::PingPong(static_cast<float>(world().time().time()) * speed, 1.0f);
  Apply(LerpColor(minValue, maxValue, t));
}

void PickableCapacityVisual::StopMaxCapacityVisuals() {
  shouldStart = false;
  Apply(normalValue);
}

engine::Vec4 PickableCapacityVisual::CurrentEmission() const {
  engine::MeshRenderer* renderer = meshRenderer.get();
  if (!renderer || !cloned_) return normalValue;
  return EmissionColor(*renderer->materialFor(0));
}

}  // namespace game

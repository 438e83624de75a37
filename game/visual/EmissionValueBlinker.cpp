/*
 * Drives the emission of a renderer's materials from the world clock. Start stores each material's
 * colour before this component lights it; Update and ToggleBlinking write through SetAll, which
 * works from that stored base, so the glow does not pile up from frame to frame.
 */
#include "game/visual/EmissionValueBlinker.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/util/MissingLink.h"
#include "game/visual/Emission.h"

namespace game {

void EmissionValueBlinker::Start() {
  startTime = world().time().time();
  auto* renderer = gameObject().GetComponent<engine::MeshRenderer>();
  if (!renderer || renderer->sharedMaterials().empty()) {
    ReportMissingLink(*this, "EmissionValueBlinker", "renderer with materials");
    return;
  }
  renderer_ = renderer;
  materialCount_ = renderer->sharedMaterials().size();
  for (size_t i = 0; i < materialCount_; ++i) baseColors_.push_back(renderer->material(i).color());
}

void EmissionValueBlinker::Update() {
  if (!shouldStart) return;
  // Folds the clock into a rise and fall: at speed 2, time 0.25 gives 0.5, and time 0.75 gives
  // 1.5, which folds back to 0.5.
  float p = engine::PingPong(static_cast<float>(world().time().time()) * speed, 1.0f);
  SetAll(LerpColor(minValue, maxValue, p));
}

void EmissionValueBlinker::ToggleBlinking(bool toggle) {
  shouldStart = toggle;
  if (!toggle) SetAll(normalValue);
}

void EmissionValueBlinker::StopBlinking() {
  shouldStart = false;
  // The shorter count wins; until Start has found a renderer it is 0 and nothing is touched.
  size_t n = std::min(materialCount_, newCloneMaterials.size());
  for (size_t i = 0; i < n; ++i)
    if (engine::Material* m = newCloneMaterials[i].get()) {
      // Its colour is its base lit by its present glow: take the glow off first.
      engine::Vec4 glow = EmissionColor(*m);
      // A channel of 0.7 with a glow of 0.3 goes back to 0.4; the maximum stops it at 0.
      engine::Vec4 base(glm::max(engine::Vec3(m->color()) - engine::Vec3(glow), engine::Vec3(0.0f)),
                        m->color().w);
      SetEmissionColor(*m, base, normalValue);
    }
}

void EmissionValueBlinker::SetAll(const engine::Vec4& emission) {
  engine::MeshRenderer* renderer = renderer_.get();
  if (!renderer) return;
  for (size_t i = 0; i < baseColors_.size(); ++i)
    SetEmissionColor(renderer->material(i), baseColors_[i], emission);
}

}  // namespace game

/*
 * Blends one material between its original colour and a blink colour. FindMaterial records the
 * renderer, the slot and the starting colour; copiedMaterial turns these back into a material on
 * demand, and Apply does nothing while there is none. Update writes only while both isBlinking and
 * allowBlinking are set.
 */
#include "game/visual/MaterialColorBlinker.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/util/MissingLink.h"
#include "game/visual/Emission.h"

namespace game {

void MaterialColorBlinker::Awake() {
  // blinkTime is the way from one colour to the other: 0.5 gives a speed of 2, so there and back
  // takes one second. It must not be 0.
  blinkSpeed = 1.0f / blinkTime;
  FindMaterial();
}

// A blinker made outside a scene load is given its material after Awake: it
// looks again before its first frame, and only then says it has none.
void MaterialColorBlinker::Start() {
  if (!found_) FindMaterial();
  if (!found_)
    ReportMissingLink(
        *this, "MaterialColorBlinker",
        "material named like '" + (material ? material->name() : std::string()) + "'");
}

void MaterialColorBlinker::FindMaterial() {
  auto* renderer = gameObject().GetComponent<engine::MeshRenderer>();
  if (renderer && material) {
    const auto& shared = renderer->sharedMaterials();
    for (size_t i = 0; i < shared.size() && !found_; ++i)
      if (shared[i] && shared[i]->name().find(material->name()) != std::string::npos) {
        renderer_ = renderer;
        index_ = i;
        found_ = true;
        originalColor = renderer->material(i).color();
      }
  }
}

engine::Material* MaterialColorBlinker::copiedMaterial() const {
  engine::MeshRenderer* renderer = renderer_.get();
  // Fetched anew on each call, so no material pointer is kept that could outlive the renderer.
  return found_ && renderer ? &renderer->material(index_) : nullptr;
}

void MaterialColorBlinker::Update() {
  if (!isBlinking || !allowBlinking) return;
  timer += world().time().frameTime() * blinkSpeed;
  Apply(LerpColor(originalColor, blinkindColor, engine::PingPong(timer, 1.0f)));
}

void MaterialColorBlinker::SetBlinkingColor(const engine::Vec4& color) {
  if (!allowBlinking) return;
  blinkindColor = color;
  // Shows at once; during a blink the next Update replaces it with the blend.
  Apply(color);
}

void MaterialColorBlinker::StartBlinking() {
  isBlinking = true;
  // From 0 the blend begins at the original colour, wherever the last blink stopped.
  timer = 0.0f;
}

void MaterialColorBlinker::StopBlinking() {
  isBlinking = false;
  Apply(originalColor);
}

void MaterialColorBlinker::Apply(const engine::Vec4& color) {
  if (engine::Material* m = copiedMaterial()) m->SetColor(color);
}

}  // namespace game

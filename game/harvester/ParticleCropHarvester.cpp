#include "game/harvester/ParticleCropHarvester.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/TweenManager.h"
#include "game/harvester/CropParticleEffect.h"
#include "game/harvester/CropsIdentifier.h"
#include "game/harvester/GrassCutter.h"
#include "game/harvester/Pickable.h"

namespace game {

void ParticleCropHarvester::OnParticleCollision(engine::GameObject& other) {
  auto* identifier = other.GetComponent<CropsIdentifier>();
  auto* pickable = other.GetComponent<Pickable>();
  auto* system = other.GetComponent<engine::ParticleSystem>();
  if ((!identifier && !pickable) || !system) return;
  GameEnums::CropType cropType = identifier ? identifier->type : GameEnums::CropType::None;
  collisionEvents_.clear();
  system->GetCollisionEvents(gameObject(), collisionEvents_);
  engine::Handle<engine::GameObject> patch = other.handle();
  for (const engine::ParticleCollisionEvent& hit : collisionEvents_) {
    // A cut may end the level and take the patch with it.
    if (!patch) return;
    ++collidedCount;
    if (cutterType == CutterType::Blade) {
      if (razorBladeCutter) razorBladeCutter(cropType, other, pickable, hit.intersection);
    } else if (GrassCutter* cutter = harvesterCutter.get()) {
      cutter->ActivateGrassCutter(cropType, other, pickable, hit.intersection);
    }
    SpawnVisual(cropType, hit.intersection);
  }
}

void ParticleCropHarvester::SpawnVisual(GameEnums::CropType cropType, const engine::Vec3& point) {
  for (size_t i = 0; i < visualSamples.size(); ++i)
    if (visualSamples[i].cropType == cropType) {
      lastSample_ = static_cast<int>(i);
      break;
    }
  if (lastSample_ < 0 || lastSample_ >= static_cast<int>(visualSamples.size())) return;
  const CutPieceTemplate& spawn = visualSamples[lastSample_].spawnTemplate;
  if (!spawn) return;
  engine::World& w = world();
  engine::GameObject* parent = visualParent.get();
  engine::GameObject* visual = spawn(w, parent ? &parent->transform() : nullptr);
  if (!visual) return;
  visual->transform().SetPosition(point + spawnVisualOffset);
  if (visual->GetComponent<CropParticleEffect>()) {
    // Its effect plays out where the cut happened, not on the moving cutter.
    visual->transform().SetParent(nullptr, true);
    w.Destroy(visual, kEffectSeconds);
    return;
  }
  w.system<engine::TweenManager>().RotateAround(visual->handle(), engine::Vec3(1.0f, 0.0f, 0.0f),
                                                90.0f, kTurnSeconds);
  w.Destroy(visual, kTurnSeconds);
}

}  // namespace game

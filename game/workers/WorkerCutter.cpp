/*
 * Passes what the blade touches on to the harvester's cutter, by two routes. A trigger contact
 * tagged "Pickable" goes over as it is, while a particle collision is split into its contact
 * points, each sent as a separate cut. Contact points on a crop also spawn a visual, even when
 * there is no cutter to take the cut.
 */
#include "game/workers/WorkerCutter.h"

#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/harvester/CropParticleEffect.h"
#include "game/harvester/CropsIdentifier.h"
#include "game/harvester/GrassCutter.h"
#include "game/harvester/Pickable.h"

namespace game::Worker_AI {

void WorkerCutter::Start() {
  if (harvesterCutter || warned_) return;
  warned_ = true;
  engine::Log::Warn("WorkerCutter on '", gameObject().name(),
                    "': no harvester cutter; cuts are lost");
}

void WorkerCutter::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject().tag() != "Pickable") return;
  if (GrassCutter* cutter = harvesterCutter.get()) cutter->OnPickablePicked(other);
}

void WorkerCutter::OnParticleCollision(engine::GameObject& other) {
  auto* identifier = other.GetComponent<CropsIdentifier>();
  auto* pickable = other.GetComponent<Pickable>();
  auto* system = other.GetComponent<engine::ParticleSystem>();
  // The other object needs a particle system plus a crop identifier or a pickable. With a pickable
  // alone the cut is sent with crop type None and no visual follows.
  if ((!identifier && !pickable) || !system) return;
  events_.clear();
  system->GetCollisionEvents(gameObject(), events_);
  const GameEnums::CropType type = identifier ? identifier->type : GameEnums::CropType::None;
  for (const engine::ParticleCollisionEvent& e : events_) {
    ++collidedCount;
    if (GrassCutter* cutter = harvesterCutter.get())
      cutter->ActivateGrassCutterForWorker(type, other, pickable, e.intersection);
    if (identifier) SpawnDummyVisual(type, e.intersection);
  }
}

void WorkerCutter::SpawnDummyVisual(GameEnums::CropType cropType, const engine::Vec3& point) {
  // The first sample of this crop type wins. Without a match the index keeps its earlier value, so
  // the last visual used is shown again; before the first match it is -1 and the range check below
  // ends the call.
  for (size_t i = 0; i < visualSamples.size(); ++i)
    if (visualSamples[i].cropType == cropType) {
      _objectToSpawnAsSample = static_cast<int>(i);
      break;
    }
  if (_objectToSpawnAsSample < 0 ||
      _objectToSpawnAsSample >= static_cast<int>(visualSamples.size()))
    return;
  const CutPieceTemplate& make =
      visualSamples[static_cast<size_t>(_objectToSpawnAsSample)].spawnTemplate;
  if (!make) return;
  engine::GameObject* parent = visualParent.get();
  engine::GameObject* visual = make(world(), parent ? &parent->transform() : nullptr);
  if (!visual) return;
  visual->transform().SetPosition(point + spawnVisualOffset);
  // A visual with this effect is cut loose from the parent, so it doesn't follow the parent during
  // the two seconds before it is destroyed.
  if (visual->GetComponent<CropParticleEffect>()) {
    visual->transform().SetParent(nullptr);
    world().Destroy(visual, kVisualLife);
  }
}

}  // namespace game::Worker_AI

// A worker's blade: every crop piece it touches is handed to the harvester's
// cutter as a worker's cut (so it lands in the player's cart and mastery), a
// loose vegetable it touches is picked for the cart, and a small cut visual
// pops up where it cut.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/particles/ParticleCollisionEvent.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/model/GameEnums.h"
#include "game/harvester/CutterVisuals.h"

namespace engine {
class GameObject;
}

namespace game {
class GrassCutter;
}

namespace game::Worker_AI {

class WorkerCutter : public engine::Component {
 public:
  static constexpr float kVisualLife = 2.0f;

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnParticleCollision(engine::GameObject& other) override;
  void SpawnDummyVisual(GameEnums::CropType cropType, const engine::Vec3& point);

  int collidedCount = 0;
  std::vector<VisualSampleForCrop> visualSamples;
  engine::Vec3 spawnVisualOffset{0.0f, 0.5f, 0.0f};
  engine::Handle<engine::GameObject> visualParent;
  // Set by the builder: the harvester's cutter, which credits the cuts.
  engine::Handle<GrassCutter> harvesterCutter;

 private:
  std::vector<engine::ParticleCollisionEvent> events_;
  int _objectToSpawnAsSample = -1;  // index in visualSamples of the last one used
  bool warned_ = false;
};

}  // namespace game::Worker_AI

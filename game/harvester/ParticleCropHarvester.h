// Receives the crop patches' particle collisions on the cutter: every crop
// piece the cutter's collider touches arrives once, as one collision event,
// and is handed on as one cut - to the harvester's cutter, or to the razor
// blade when this head is the blade - with a small cut-piece visual at the
// point of the cut.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/particles/ParticleCollisionEvent.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/harvester/CutterVisuals.h"
#include "game/model/GameEnums.h"

namespace engine {
class GameObject;
}

namespace game {

class GrassCutter;
class Pickable;

class ParticleCropHarvester : public engine::Component {
 public:
  enum class CutterType { Harvester = 0, Blade = 1 };
  static constexpr float kTurnSeconds = 0.25f;
  static constexpr float kEffectSeconds = 2.0f;

  // The razor blade's cut (crop type, patch, its Pickable, point).
  using BladeCut =
      std::function<void(GameEnums::CropType, engine::GameObject&, Pickable*, const engine::Vec3&)>;

  void OnParticleCollision(engine::GameObject& other) override;

  engine::Handle<GrassCutter> harvesterCutter;
  BladeCut razorBladeCutter;
  CutterType cutterType = CutterType::Harvester;
  int collidedCount = 0;
  std::vector<VisualSampleForCrop> visualSamples;
  engine::Vec3 spawnVisualOffset{0.0f};
  engine::Handle<engine::GameObject> visualParent;

 private:
  void SpawnVisual(GameEnums::CropType cropType, const engine::Vec3& point);

  std::vector<engine::ParticleCollisionEvent> collisionEvents_;
  // Index of the sample used last, reused for crops without their own.
  int lastSample_ = -1;
};

}  // namespace game

// Steps the World's particle systems: after the bodies have moved each
// physics step, every system with collisions on is cut by the colliders
// near its pieces, and then the hit objects get their OnParticleCollision.
#pragma once

#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/WorldSystem.h"

namespace engine {

class ParticleWorld : public WorldSystem {
 public:
  int order() const override { return 10; }  // after PhysicsWorld
  void OnFixedStep(World& world) override;

  void Register(ParticleSystem& system);
  void Unregister(ParticleSystem& system);
  const std::vector<ParticleSystem*>& systems() const { return systems_; }

 private:
  static void SendMessages(ParticleSystem& system);

  std::vector<ParticleSystem*> systems_;
  std::vector<ParticleSystem::PlacedCollider> placed_;
};

}  // namespace engine

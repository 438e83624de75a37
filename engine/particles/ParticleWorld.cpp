/*
 * Keeps the list of enabled particle systems, which add and remove themselves, and drives them in
 * two passes each fixed step. The first pass cuts every system against one shared list of placed
 * colliders; the second reads the hits each system recorded and calls the components of the
 * objects hit. No callback runs until the cutting is done.
 */
#include "engine/particles/ParticleWorld.h"

#include <algorithm>

#include "engine/particles/ParticleSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

void ParticleWorld::Register(ParticleSystem& system) {
  if (std::find(systems_.begin(), systems_.end(), &system) == systems_.end())
    systems_.push_back(&system);
}

void ParticleWorld::Unregister(ParticleSystem& system) { std::erase(systems_, &system); }

void ParticleWorld::OnFixedStep(World& world) {
  // Stands in when there is no PhysicsWorld: the systems still step, which clears their old events
  // and keeps their placement current.
  static const std::vector<Collider*> kNone;
  const PhysicsWorld* physics = world.findSystem<PhysicsWorld>();
  const std::vector<Collider*>& colliders = physics ? physics->colliders() : kNone;
  float dt = world.time().fixedDeltaTime();
  // Nothing moves while the systems are cut, so each collider is placed once.
  ParticleSystem::Place(colliders, placed_);
  for (ParticleSystem* s : systems_) s->CollideStep(placed_, dt);
  // Messages last: a receiver may switch systems or colliders off.
  std::vector<Handle<ParticleSystem>> systems;
  for (ParticleSystem* s : systems_) systems.push_back(s->handleAs<ParticleSystem>());
  for (auto& h : systems)
    if (ParticleSystem* s = h.get();
        s && s->isActiveAndEnabled() && s->collision().sendCollisionMessages)
      SendMessages(*s);
}

void ParticleWorld::SendMessages(ParticleSystem& system) {
  Handle<GameObject> source = system.gameObject().handle();
  for (GameObject* hit : system.HitObjects()) {
    // Handles are taken before the first call, since a receiver may add or remove components on
    // the object being walked.
    std::vector<Handle<Component>> receivers;
    for (auto& c : hit->components()) receivers.push_back(Handle<Component>(c.get()));
    for (auto& h : receivers) {
      Component* c = h.get();
      if (c && c->isActiveAndEnabled() && source) c->OnParticleCollision(*source);
    }
  }
}

}  // namespace engine

// Finds which colliders touch after each physics step, compares that with the
// step before and sends the trigger and collision callbacks (see PhysicsWorld
// for the rules). Pairs are kept in a sorted map keyed by the colliders'
// serials, so callbacks go out in the same order on every run.
#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/physics/ContactManifold.h"
#include "engine/scene/Object.h"

namespace engine {

class Collider;
class PhysicsWorld;

class ContactTracker {
 public:
  void Step(PhysicsWorld& physics, const std::vector<Collider*>& colliders);
  // The collider left the world: its pairs end now, with their exits.
  void Remove(const Collider& collider);
  size_t pairCount() const { return pairs_.size(); }

 private:
  using Key = std::pair<uint64_t, uint64_t>;
  enum class Phase { Enter, Stay, Exit };
  struct Pair {
    Collider* a = nullptr;  // the one with the lower serial
    Collider* b = nullptr;
    Handle<Collider> ha, hb;
    bool trigger = false;
    ContactManifold manifold;  // normal from b towards a
  };
  struct Pending {
    Phase phase;
    Key key;
    Pair pair;
  };

  std::map<Key, Pair> FindPairs(PhysicsWorld& physics,
                                const std::vector<Collider*>& colliders) const;
  void Dispatch(const std::vector<Pending>& events);
  void Send(Phase phase, const Key& key, const Pair& pair);

  std::map<Key, Pair> pairs_;
};

}  // namespace engine

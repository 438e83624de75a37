/*
 * Turns the set of touching colliders into enter, stay and exit callbacks. Step sorts the world
 * bounds along x, sweeps them for candidate pairs, lets the narrowphase confirm each one and
 * compares the result with pairs_, the pairs of the step before. pairs_ is replaced before
 * callbacks go out, since a callback may disable a collider, reach Remove and change the map.
 * Events therefore carry copies of their pairs, and Dispatch and Send look in pairs_ again before
 * going on.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Narrowphase.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

struct Entry {
  Collider* collider;
  // Points into the collider's own cache, so it holds only while nothing rebuilds the shape.
  const WorldShape* shape;
  Bounds bounds;
  Rigidbody* body;
};

bool IsDynamic(const Rigidbody* body) { return body && !body->isKinematic(); }

// Which kind of pair two colliders may form, if any (see PhysicsWorld).
bool MayPair(const PhysicsWorld& physics, const Entry& a, const Entry& b, bool& trigger) {
  // Two colliders of one body never pair; two without a body pass here and fail below.
  if (a.body && a.body == b.body) return false;
  if (!physics.LayersCollide(a.collider->gameObject().layer(), b.collider->gameObject().layer()))
    return false;
  trigger = a.collider->isTrigger() || b.collider->isTrigger();
  if (trigger) return a.body || b.body;
  return IsDynamic(a.body) || IsDynamic(b.body);
}

// The collider's object, and its body's object when that is another one.
std::vector<Handle<Component>> Receivers(const Collider& self) {
  std::vector<GameObject*> objects{&self.gameObject()};
  if (Rigidbody* body = self.attachedRigidbody(); body && &body->gameObject() != &self.gameObject())
    objects.push_back(&body->gameObject());
  // Handles, because a callback may destroy a component that is still waiting for its turn.
  std::vector<Handle<Component>> out;
  for (GameObject* go : objects)
    for (auto& c : go->components()) out.push_back(Handle<Component>(c.get()));
  return out;
}

}  // namespace

std::map<ContactTracker::Key, ContactTracker::Pair> ContactTracker::FindPairs(
    PhysicsWorld& physics, const std::vector<Collider*>& colliders) const {
  std::vector<Entry> entries;
  entries.reserve(colliders.size());
  for (Collider* c : colliders)
    if (const WorldShape* s = c->worldShape())
      entries.push_back({c, s, s->bounds(), c->attachedRigidbody()});
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Entry& a, const Entry& b) { return a.bounds.min.x < b.bounds.min.x; });
  float reach = physics.contactOffset();
  std::map<Key, Pair> found;
  for (size_t i = 0; i < entries.size(); ++i) {
    // Widening one of the two boxes covers the whole reach: with 0.01, a box ending at x = 1 still
    // meets one starting at 1.005, while one starting at 1.02 ends the inner loop.
    Bounds bi = entries[i].bounds.Expanded(reach);
    for (size_t j = i + 1; j < entries.size() && entries[j].bounds.min.x <= bi.max.x; ++j) {
      bool trigger = false;
      if (!bi.Intersects(entries[j].bounds) || !MayPair(physics, entries[i], entries[j], trigger))
        continue;
      const Entry* a = &entries[i];
      const Entry* b = &entries[j];
      // The lower serial goes first whatever the sort gave, so a touching pair keeps its key from
      // step to step.
      if (a->collider->physicsSerial() > b->collider->physicsSerial()) std::swap(a, b);
      Pair p{a->collider, b->collider, Handle<Collider>(a->collider), Handle<Collider>(b->collider),
             trigger,     {}};
      // Triggers must really touch, while solid pairs count within the contact offset.
      if (!narrowphase::Collide(*a->shape, *b->shape, trigger ? 0.0f : reach, p.manifold)) continue;
      found.emplace(Key{a->collider->physicsSerial(), b->collider->physicsSerial()}, p);
    }
  }
  return found;
}

void ContactTracker::Step(PhysicsWorld& physics, const std::vector<Collider*>& colliders) {
  std::map<Key, Pair> now = FindPairs(physics, colliders);
  std::vector<Pending> exits, enters, stays;
  for (auto& [key, pair] : pairs_) {
    auto it = now.find(key);
    // A pair whose trigger flag flipped exits as its old kind and enters as its new one.
    if (it == now.end() || it->second.trigger != pair.trigger)
      exits.push_back({Phase::Exit, key, pair});
  }
  for (auto& [key, pair] : now) {
    auto it = pairs_.find(key);
    bool continuing = it != pairs_.end() && it->second.trigger == pair.trigger;
    (continuing ? stays : enters).push_back({continuing ? Phase::Stay : Phase::Enter, key, pair});
  }
  pairs_ = std::move(now);
  // Leaving one zone and entering the next in the same step reads in that order.
  Dispatch(exits);
  Dispatch(enters);
  Dispatch(stays);
}

void ContactTracker::Remove(const Collider& collider) {
  std::vector<Pending> exits;
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    if (it->second.a == &collider || it->second.b == &collider) {
      exits.push_back({Phase::Exit, it->first, it->second});
      it = pairs_.erase(it);
    } else {
      ++it;
    }
  }
  // Sent after the erase, so a nested Remove cannot find these pairs and send their exits twice.
  Dispatch(exits);
}

void ContactTracker::Dispatch(const std::vector<Pending>& events) {
  for (const Pending& e : events) {
    // The raw pointers may be used only after both handles prove the colliders are still there.
    if (!e.pair.ha || !e.pair.hb) continue;
    // A callback earlier in this pass may have ended the pair (it disabled a collider).
    if (e.phase != Phase::Exit && pairs_.find(e.key) == pairs_.end()) continue;
    Send(e.phase, e.key, e.pair);
  }
}

void ContactTracker::Send(Phase phase, const Key& key, const Pair& pair) {
  auto side = [phase, &pair](Collider& self, Collider& other, const ContactManifold& m) {
    Collision collision;
    if (!pair.trigger) {
      Rigidbody* mine = self.attachedRigidbody();
      Rigidbody* theirs = other.attachedRigidbody();
      collision = Collision{&other, &other.gameObject(), theirs, &self, {}, {}};
      // A body falling at 5 onto static ground gets (0, 5, 0): the ground's zero minus (0, -5, 0).
      collision.relativeVelocity =
          (theirs ? theirs->stepVelocity_ : Vec3(0.0f)) - (mine ? mine->stepVelocity_ : Vec3(0.0f));
      for (int i = 0; i < m.pointCount; ++i)
        collision.contacts.push_back({m.points[i], m.normal, m.separation});
    }
    for (auto& h : Receivers(self)) {
      Component* c = h.get();
      // An earlier receiver may have destroyed or disabled this one.
      if (!c || !c->isActiveAndEnabled()) continue;
      if (pair.trigger) {
        if (phase == Phase::Enter) c->OnTriggerEnter(other);
        if (phase == Phase::Stay) c->OnTriggerStay(other);
        if (phase == Phase::Exit) c->OnTriggerExit(other);
      } else {
        if (phase == Phase::Enter) c->OnCollisionEnter(collision);
        if (phase == Phase::Stay) c->OnCollisionStay(collision);
        if (phase == Phase::Exit) c->OnCollisionExit(collision);
      }
    }
  };
  side(*pair.a, *pair.b, pair.manifold);
  // The first side's callback may have ended the pair; the exit already went to both.
  bool ended = phase != Phase::Exit && pairs_.find(key) == pairs_.end();
  // Flipped, so the normal points towards the receiver on this side too.
  if (pair.ha && pair.hb && !ended) side(*pair.b, *pair.a, pair.manifold.Flipped());
}

}  // namespace engine

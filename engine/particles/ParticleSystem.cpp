/*
 * Keeps pieces in slots, with positions_ and alive_ side by side, live slots indexed in grid_ and
 * cut ones listed in free_. Emit fills a slot and Kill empties it, each updating grid, count and
 * version together. A step runs from Place through CollideStep, which brings the patch's placement
 * up to date and rejects far colliders, to Cut, which tests single pieces and files events in
 * hits_. Those events last until the next CollideStep or OnDisable, so they must be read before
 * then.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/particles/ParticleWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

void ParticleSystem::SetMaxParticles(int count) { maxParticles_ = std::max(0, count); }

bool ParticleSystem::Emit(const Vec3& localPosition) {
  if (count_ >= maxParticles_) return false;
  if (!IsFinite(localPosition)) {
    Log::Warn("ParticleSystem on '", gameObject().name(), "': refused a non-finite piece position");
    return false;
  }
  uint32_t slot;
  // The slot cut last is reused first. Only with none free do positions_ and alive_ grow, both by
  // one, so that a slot stays a valid index into each.
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<uint32_t>(positions_.size());
    positions_.emplace_back();
    alive_.push_back(0);
  }
  positions_[slot] = localPosition;
  alive_[slot] = 1;
  grid_.Insert(slot, localPosition);
  localBounds_.Encapsulate(localPosition);
  ++count_;
  ++contentVersion_;
  return true;
}

void ParticleSystem::Clear() {
  positions_.clear();
  alive_.clear();
  free_.clear();
  grid_.Clear();
  localBounds_ = Bounds();
  count_ = 0;
  ++contentVersion_;
}

void ParticleSystem::GetParticles(std::vector<Particle>& out) const {
  out.clear();
  out.reserve(static_cast<size_t>(count_));
  for (size_t i = 0; i < positions_.size(); ++i)
    if (alive_[i]) out.push_back({positions_[i]});
}

std::vector<Particle> ParticleSystem::GetParticles() const {
  std::vector<Particle> out;
  GetParticles(out);
  return out;
}

void ParticleSystem::SetGridCellSize(float size) {
  if (!std::isfinite(size) || !(size > 0.0f)) {
    Log::Warn("ParticleSystem on '", gameObject().name(), "': refused grid cell size ", size);
    return;
  }
  // Reset empties the grid, so the live pieces must go in again; cut slots stay out, as Kill left
  // them.
  grid_.Reset(size);
  for (size_t i = 0; i < positions_.size(); ++i)
    if (alive_[i]) grid_.Insert(static_cast<uint32_t>(i), positions_[i]);
}

size_t ParticleSystem::GetCollisionEvents(const Collider& hit,
                                          std::vector<ParticleCollisionEvent>& out) const {
  // The address alone could match a new collider allocated where a destroyed one stood, so the
  // group's handle must hold too. GroupFor keeps one group per collider, hence the return at the
  // first match.
  for (const HitGroup& g : hits_)
    if (g.collider == &hit && g.handle) {
      out.insert(out.end(), g.events.begin(), g.events.end());
      return g.events.size();
    }
  return 0;
}

size_t ParticleSystem::GetCollisionEvents(const GameObject& hit,
                                          std::vector<ParticleCollisionEvent>& out) const {
  size_t n = 0;
  for (const HitGroup& g : hits_)
    if (g.object.get() == &hit && g.handle) {
      out.insert(out.end(), g.events.begin(), g.events.end());
      n += g.events.size();
    }
  return n;
}

std::vector<GameObject*> ParticleSystem::HitObjects() const {
  std::vector<GameObject*> out;
  for (const HitGroup& g : hits_)
    if (GameObject* go = g.object.get(); go && std::find(out.begin(), out.end(), go) == out.end())
      out.push_back(go);
  return out;
}

void ParticleSystem::Place(const std::vector<Collider*>& colliders,
                           std::vector<PlacedCollider>& out) {
  out.clear();
  for (Collider* c : colliders)
    if (const WorldShape* shape = c->worldShape())
      out.push_back(
          {c, shape, shape->bounds(), Layers::MaskOf(c->gameObject().layer()), c->isTrigger()});
}

void ParticleSystem::CollideStep(const std::vector<Collider*>& colliders, float dt) {
  std::vector<PlacedCollider> placed;
  Place(colliders, placed);
  CollideStep(placed, dt);
}

void ParticleSystem::CollideStep(const std::vector<PlacedCollider>& colliders, float dt) {
  // Cleared ahead of the early returns below, so a step that cuts nothing leaves no old events
  // behind.
  hits_.clear();
  // Patches rarely move once in place: the placement is worked out again
  // only when the transform (or a parent) changed.
  uint64_t version = transform().version();
  Mat4 before = lastToWorld_;
  if (!hasLastToWorld_ || version != placedVersion_) {
    Mat4 now = transform().localToWorldMatrix();
    // With no earlier step to compare, before equals now and the pieces' velocity comes out as
    // zero. The placement is refreshed even with collisions off, so enabling them later does not
    // report an old move as velocity.
    if (!hasLastToWorld_) before = now;
    lastToWorld_ = now;
    lastToLocal_ = glm::inverse(now);
    lastScale_ = glm::abs(transform().lossyScale());
    placedVersion_ = version;
    hasLastToWorld_ = true;
  }
  const Mat4& toWorld = lastToWorld_;
  if (!collision_.enabled || count_ == 0 || !(dt > 0.0f)) return;
  Vec3 scale = lastScale_;
  float smallest = std::min({scale.x, scale.y, scale.z});
  if (!(smallest > 0.0f)) return;  // a flattened patch has no pieces to touch
  // The widest axis sets the world radius and the narrowest turns it back into a local distance,
  // so reach errs on the large side. With size 0.25, radiusScale 1 and scale (2, 1, 4), radius is
  // 0.125 * 4 = 0.5 and reach is 0.5 / 1 = 0.5.
  float radius =
      renderer_.size * 0.5f * collision_.radiusScale * std::max({scale.x, scale.y, scale.z});
  StepFrame frame{toWorld, before, radius, radius / smallest, dt};
  Bounds field = localBounds_.Expanded(frame.reach).Transformed(toWorld);
  const Mat4& toLocal = lastToLocal_;
  bool triggers = collision_.triggers != QueryTriggers::Ignore;
  for (const PlacedCollider& c : colliders) {
    // As PhysicsWorld::Accepts, from what was read when the colliders were placed.
    if (!(c.layer & collision_.collidesWith) || (c.trigger && !triggers) ||
        !c.bounds.Intersects(field))
      continue;
    Cut(*c.collider, *c.shape, c.bounds.Transformed(toLocal).Expanded(frame.reach), frame);
    if (count_ == 0) break;
  }
}

void ParticleSystem::Cut(const Collider& collider, const WorldShape& shape, const Bounds& localBox,
                         const StepFrame& frame) {
  candidates_.clear();
  grid_.Collect(localBox, candidates_);
  std::sort(candidates_.begin(), candidates_.end());  // the same event order on every platform
  HitGroup* group = nullptr;
  // Kill takes a piece out of the grid but not out of candidates_, so the loop can cut as it goes.
  // A later collider no longer finds that piece, so the first one in the list to touch it gets the
  // event.
  for (uint32_t i : candidates_) {
    Vec3 local = positions_[i];
    Vec3 p = Vec3(frame.toWorld * Vec4(local, 1.0f));
    Vec3 touch = shape.ClosestPoint(p);
    Vec3 gap = p - touch;
    if (glm::dot(gap, gap) > frame.radius * frame.radius) continue;
    // Made at the first real touch, so HitObjects does not list colliders that only came near. The
    // pointer into hits_ holds because nothing adds a group during the rest of this loop.
    if (!group) group = &GroupFor(collider);
    Vec3 was = Vec3(frame.before * Vec4(local, 1.0f));
    group->events.push_back({touch, p, (p - was) / frame.dt, group->handle});
    Kill(i);
  }
}

ParticleSystem::HitGroup& ParticleSystem::GroupFor(const Collider& collider) {
  for (HitGroup& g : hits_)
    if (g.collider == &collider) return g;
  hits_.push_back({&collider, Handle<Collider>(&collider), collider.gameObject().handle(), {}});
  return hits_.back();
}

void ParticleSystem::Kill(uint32_t index) {
  grid_.Remove(index, positions_[index]);
  alive_[index] = 0;
  free_.push_back(index);
  --count_;
  ++contentVersion_;
}

void ParticleSystem::OnEnable() { world().system<ParticleWorld>().Register(*this); }

void ParticleSystem::OnDisable() {
  // Forgetting the placement makes the first step after enabling start afresh, so a move made
  // while disabled gives no velocity.
  hits_.clear();
  hasLastToWorld_ = false;
  if (auto* particles = world().findSystem<ParticleWorld>()) particles->Unregister(*this);
}

}  // namespace engine

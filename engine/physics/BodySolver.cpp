/*
 * Advances rigidbodies by one step, without bounce. Kinematic bodies move first and freely; Gather
 * then sorts colliders into obstacles, which nothing here pushes back, and the parts of dynamic
 * bodies. Each dynamic body is solved alone against the obstacles: LimitApproach trims its
 * velocity before the move and PushOut lifts it out of any overlap left after it. Dynamic bodies
 * meet each other only at the end, pair by pair, in SeparateDynamicPairs. Overlaps up to kSlop are
 * left in place throughout, and frozen axes are zeroed again after each change to a velocity or
 * push.
 */
#include "engine/physics/BodySolver.h"

#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Narrowphase.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

using RC = RigidbodyConstraints;

Vec3 FreezeLinear(const Rigidbody& body, Vec3 v) {
  if (body.IsFrozen(RC::FreezePositionX)) v.x = 0.0f;
  if (body.IsFrozen(RC::FreezePositionY)) v.y = 0.0f;
  if (body.IsFrozen(RC::FreezePositionZ)) v.z = 0.0f;
  return v;
}

Vec3 FreezeAngular(const Rigidbody& body, Vec3 w) {
  if (body.IsFrozen(RC::FreezeRotationX)) w.x = 0.0f;
  if (body.IsFrozen(RC::FreezeRotationY)) w.y = 0.0f;
  if (body.IsFrozen(RC::FreezeRotationZ)) w.z = 0.0f;
  return w;
}

// Slows sliding along a contact by friction times the speed the contact took away.
Vec3 ApplyFriction(const Vec3& velocity, const Vec3& surfaceVelocity, const Vec3& normal,
                   float removed, float friction) {
  // Works on the speed relative to the surface, so a body on a moving obstacle is dragged towards
  // the obstacle's speed. With friction 0.5 and 2 removed, sliding at 3 drops by 1 to 2, while
  // sliding at 0.8 stops: the min keeps friction from reversing the motion.
  Vec3 rel = velocity - surfaceVelocity;
  Vec3 tangent = rel - normal * glm::dot(rel, normal);
  float speed = glm::length(tangent);
  if (speed <= 1e-9f || friction <= 0.0f) return velocity;
  float cut = std::min(speed, friction * removed);
  return velocity - tangent * (cut / speed);
}

void SetPositionChecked(Rigidbody& body, const Vec3& p) {
  if (!IsFinite(p)) {
    Log::Warn("Rigidbody on '", body.gameObject().name(),
              "': the step produced a non-finite position; kept the old one");
    return;
  }
  if (p != body.transform().position()) body.transform().SetPosition(p);
}

// A body resting on the ground sits up to kSlop into it, so the edge of the
// next ground box with the same top reads as a wall that high. Sideways
// contacts with an obstacle whose top is no higher than that only hold the
// body up, never back; anything taller still stops it.
bool IsLevelEdge(const Bounds& part, const Bounds& obstacle, const Vec3& normal) {
  constexpr float kStepOver = 2.0f * BodySolver::kSlop;
  return std::abs(normal.y) < 0.5f && obstacle.max.y <= part.min.y + kStepOver;
}

}  // namespace

void BodySolver::Step(PhysicsWorld& physics, float dt, const std::vector<Collider*>& colliders,
                      const std::vector<Rigidbody*>& bodies) {
  if (!(dt > 0.0f)) return;
  physics_ = &physics;
  // Must come before Gather, which copies each kinematic body's stepVelocity_ into its obstacles
  // and takes their shapes where the step ends.
  for (Rigidbody* b : bodies)
    if (b->isKinematic()) MoveKinematic(*b, dt);
  Gather(colliders, bodies);
  for (Moving& m : moving_) SolveDynamic(m, dt);
  SeparateDynamicPairs();
}

void BodySolver::MoveKinematic(Rigidbody& body, float dt) {
  Vec3 pos = body.transform().position();
  if (body.hasTargetPosition_) {
    // The velocity that covers the distance in this step: a target 0.1 away with dt 0.02 gives 5.
    // Obstacles pass it on to the bodies that touch them. The target is used up by one step.
    body.stepVelocity_ = (body.targetPosition_ - pos) / dt;
    body.hasTargetPosition_ = false;
    SetPositionChecked(body, body.targetPosition_);
  } else {
    body.stepVelocity_ = FreezeLinear(body, body.velocity_);
    if (body.stepVelocity_ != Vec3(0.0f)) SetPositionChecked(body, pos + body.stepVelocity_ * dt);
  }
  Rotate(body, dt);
}

void BodySolver::Rotate(Rigidbody& body, float dt) {
  if (body.hasTargetRotation_) {
    body.hasTargetRotation_ = false;
    body.transform().SetRotation(body.targetRotation_);
    return;
  }
  Vec3 w = FreezeAngular(body, body.angularVelocity_);
  float angle = glm::length(w) * dt;
  // Also keeps the division by the length of w below away from zero.
  if (angle <= 1e-9f) return;
  // The turn is multiplied on the left, so angularVelocity_ is about world axes. A speed of 2
  // radians per second with dt 0.02 turns the body by 0.04 radians.
  body.transform().SetRotation(glm::angleAxis(angle, w / glm::length(w)) *
                               body.transform().rotation());
}

void BodySolver::Gather(const std::vector<Collider*>& colliders,
                        const std::vector<Rigidbody*>& bodies) {
  obstacles_.clear();
  moving_.clear();
  // Holds positions in moving_ rather than pointers, which would dangle as the vector grows.
  std::unordered_map<const Rigidbody*, size_t> index;
  for (Rigidbody* b : bodies)
    if (!b->isKinematic()) {
      index[b] = moving_.size();
      moving_.push_back({b, {}, {}});
    }
  for (Collider* c : colliders) {
    if (c->isTrigger() || !c->worldShape()) continue;
    Rigidbody* body = c->attachedRigidbody();
    if (body && !body->isKinematic()) {
      // A collider whose dynamic body is not in the list is dropped altogether; it does not become
      // an obstacle.
      if (auto it = index.find(body); it != index.end()) moving_[it->second].colliders.push_back(c);
      continue;
    }
    const WorldShape& s = *c->worldShape();
    obstacles_.push_back(
        {c, s, s.bounds(), c->gameObject().layer(), body ? body->stepVelocity_ : Vec3(0.0f)});
  }
}

// Copies the shapes as they stand now, so it has to run again once a body has turned or moved:
// after Rotate, and before pairs are separated.
void BodySolver::BuildParts(Moving& m) const {
  m.parts.clear();
  for (Collider* c : m.colliders)
    if (const WorldShape* s = c->worldShape()) m.parts.push_back({*s, c->gameObject().layer()});
}

Vec3 BodySolver::LimitApproach(const Moving& m, Vec3 velocity, float dt, float friction) const {
  // Widened by the distance travelled this step, so an obstacle the body would otherwise reach or
  // pass through is found before the move.
  float margin = physics_->contactOffset() + glm::length(velocity) * dt;
  for (const Part& part : m.parts) {
    Bounds reach = part.shape.bounds().Expanded(margin);
    for (const Obstacle& ob : obstacles_) {
      if (!reach.Intersects(ob.bounds) || !physics_->LayersCollide(part.layer, ob.layer)) continue;
      ContactManifold c;
      if (!narrowphase::Collide(part.shape, ob.shape, margin, c)) continue;
      if (IsLevelEdge(part.shape.bounds(), ob.bounds, c.normal)) continue;
      // Approach only as fast as closes the remaining gap this step. Moving
      // obstacles are already where they end the step, so only our own
      // motion closes the gap; their push comes from PushOut.
      float allowed = -std::max(c.separation, 0.0f) / dt;
      // The normal points from the obstacle to the body, so approaching is negative. With a gap of
      // 0.1 and dt 0.02, allowed is -5; a vn of -8 gets 3 added along the normal, and friction is
      // then worked out from that 3. Once touching or overlapping, allowed is 0 and no inward
      // speed remains. Later obstacles see the velocity already changed.
      float vn = glm::dot(velocity, c.normal);
      if (vn >= allowed) continue;
      velocity += c.normal * (allowed - vn);
      velocity = FreezeLinear(
          *m.body, ApplyFriction(velocity, ob.velocity, c.normal, allowed - vn, friction));
    }
  }
  return velocity;
}

Vec3 BodySolver::PushOut(Moving& m, const Vec3& offset, Vec3& velocity) const {
  Vec3 correction(0.0f);
  // Leaving one obstacle may push the body into another, so the parts are tested again, four times
  // at most, until a pass moves nothing.
  for (int iteration = 0; iteration < 4; ++iteration) {
    bool moved = false;
    for (const Part& part : m.parts) {
      WorldShape at = part.shape.Translated(offset + correction);
      Bounds b = at.bounds();
      for (const Obstacle& ob : obstacles_) {
        if (!b.Intersects(ob.bounds) || !physics_->LayersCollide(part.layer, ob.layer)) continue;
        ContactManifold c;
        if (!narrowphase::Collide(at, ob.shape, 0.0f, c) || c.separation >= -kSlop) continue;
        Vec3 push = FreezeLinear(*m.body, c.normal * (-c.separation - kSlop));
        // A push wholly along frozen axes comes out as zero; skipping it keeps moved unset, so the
        // loop can end.
        if (glm::dot(push, push) <= 1e-14f) continue;
        correction += push;
        at = at.Translated(push);
        // Measured against the obstacle's own velocity, so a moving obstacle hands on its speed
        // along the normal: a body at rest hit at 2 has vn -2 and leaves with 2.
        float vn = glm::dot(velocity - ob.velocity, c.normal);
        if (vn < 0.0f) velocity = FreezeLinear(*m.body, velocity - c.normal * vn);
        moved = true;
      }
    }
    if (!moved) break;
  }
  return correction;
}

void BodySolver::SolveDynamic(Moving& m, float dt) {
  Rigidbody& body = *m.body;
  Vec3 v = body.velocity_;
  if (body.useGravity()) v += physics_->gravity() * dt;
  v = FreezeLinear(body, v);
  body.stepVelocity_ = v;
  Rotate(body, dt);
  BuildParts(m);

  Vec3 start = body.transform().position();
  bool targeted = body.hasTargetPosition_;
  body.hasTargetPosition_ = false;
  // A target becomes a velocity so that obstacles can stop it like any other move, but without
  // friction.
  Vec3 move = targeted ? FreezeLinear(body, (body.targetPosition_ - start) / dt) : v;
  move = LimitApproach(m, move, dt, targeted ? 0.0f : body.friction());
  Vec3 offset = move * dt;
  // offset was fixed beforehand, so what PushOut changes in move affects only the velocity kept
  // for the next step, not this step's distance.
  Vec3 end = start + offset + PushOut(m, offset, move);
  SetPositionChecked(body, end);
  // A targeted move is not kept as momentum: the body goes on with the velocity it had, gravity
  // included.
  body.velocity_ = targeted ? v : move;
}

void BodySolver::SeparateDynamicPairs() {
  for (Moving& m : moving_) BuildParts(m);
  for (size_t i = 0; i < moving_.size(); ++i)
    for (size_t j = i + 1; j < moving_.size(); ++j)
      for (Part& pa : moving_[i].parts)
        for (Part& pb : moving_[j].parts) Separate(moving_[i], pa, moving_[j], pb);
}

void BodySolver::Separate(Moving& a, Part& pa, Moving& b, Part& pb) {
  ContactManifold c;
  if (!physics_->LayersCollide(pa.layer, pb.layer) ||
      !pa.shape.bounds().Intersects(pb.shape.bounds()) ||
      !narrowphase::Collide(pa.shape, pb.shape, 0.0f, c) || c.separation >= -kSlop)
    return;
  // The overlap is shared by inverse mass, so the lighter body moves more. With masses 1 and 3 and
  // 0.4 to undo, push is 0.4 / (1 + 1/3) = 0.3, moving a by 0.3 and b by 0.1.
  float wa = 1.0f / a.body->mass(), wb = 1.0f / b.body->mass();
  Vec3 push = c.normal * ((-c.separation - kSlop) / (wa + wb));
  Vec3 moveA = FreezeLinear(*a.body, push * wa), moveB = FreezeLinear(*b.body, -push * wb);
  SetPositionChecked(*a.body, a.body->transform().position() + moveA);
  SetPositionChecked(*b.body, b.body->transform().position() + moveB);
  // The copied shapes follow their bodies, so later pairs are tested against the new places.
  for (Part& p : a.parts) p.shape = p.shape.Translated(moveA);
  for (Part& p : b.parts) p.shape = p.shape.Translated(moveB);
  float vn = glm::dot(a.body->velocity_ - b.body->velocity_, c.normal);
  if (vn >= 0.0f) return;
  // Takes away exactly the closing speed. With masses 1 and 3 closing at 4, impulse is 3: a gains
  // 3 along the normal, b loses 1, and they part at 0.
  float impulse = -vn / (wa + wb);
  a.body->velocity_ = FreezeLinear(*a.body, a.body->velocity_ + c.normal * (impulse * wa));
  b.body->velocity_ = FreezeLinear(*b.body, b.body->velocity_ - c.normal * (impulse * wb));
}

}  // namespace engine

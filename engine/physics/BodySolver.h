// Moves the bodies through one physics step. Kinematic bodies go where their
// velocity or MovePosition sends them. Dynamic bodies fall, then each contact
// within reach (static colliders and kinematic bodies) limits how fast the
// body may approach it, so it arrives touching instead of sinking in; what
// overlap remains beyond a small slop is pushed out. Dynamic pairs are only
// separated and lose their closing speed.
#pragma once

#include <vector>

#include "engine/physics/Bounds.h"
#include "engine/physics/WorldShape.h"

namespace engine {

class Collider;
class PhysicsWorld;
class Rigidbody;

class BodySolver {
 public:
  static constexpr float kSlop = 0.005f;  // overlap left alone, so resting contacts stay touching

  void Step(PhysicsWorld& physics, float dt, const std::vector<Collider*>& colliders,
            const std::vector<Rigidbody*>& bodies);

 private:
  struct Obstacle {
    Collider* collider = nullptr;
    WorldShape shape;
    Bounds bounds;
    int layer = 0;
    Vec3 velocity{0.0f};
  };
  struct Part {
    WorldShape shape;
    int layer = 0;
  };
  struct Moving {
    Rigidbody* body = nullptr;
    std::vector<Collider*> colliders;
    std::vector<Part> parts;
  };

  void Gather(const std::vector<Collider*>& colliders, const std::vector<Rigidbody*>& bodies);
  static void MoveKinematic(Rigidbody& body, float dt);
  static void Rotate(Rigidbody& body, float dt);
  void BuildParts(Moving& m) const;
  Vec3 LimitApproach(const Moving& m, Vec3 velocity, float dt, float friction) const;
  Vec3 PushOut(Moving& m, const Vec3& offset, Vec3& velocity) const;
  void SolveDynamic(Moving& m, float dt);
  void SeparateDynamicPairs();
  void Separate(Moving& a, Part& pa, Moving& b, Part& pb);

  PhysicsWorld* physics_ = nullptr;
  std::vector<Obstacle> obstacles_;
  std::vector<Moving> moving_;
};

}  // namespace engine

// An agent that walks the walkable area: given a destination it plans a path
// (in the next physics step, during which pathPending() holds) and steers
// along its corners with limited acceleration and turning, brakes to stop
// within stoppingDistance, crosses links in a straight line at its speed
// (isOnOffMeshLink() meanwhile), and keeps clear of other agents. It moves
// its transform every physics step and never leaves the area: moves slide
// along edges. A disabled agent does not move; when enabled (and after a
// Warp) it is put on the nearest point of the area. A transform moved by
// someone else is taken as the agent's new place.
#pragma once

#include <cstddef>

#include "engine/core/Math.h"
#include "engine/nav/NavMeshPath.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {

class NavGrid;
class NavMesh;
class NavMeshSurface;

class NavMeshAgent : public Component {
 public:
  // A destination re-issued this close to the current one keeps the path.
  static constexpr float kSameDestination = 0.01f;
  // Corners nearer than this (or than one step) count as reached.
  static constexpr float kCornerReach = 0.1f;
  // Least time between two re-plans the agent decides on itself.
  static constexpr float kReplanInterval = 0.2f;

  // Top speed, metres per second (also the speed on links).
  float speed() const { return speed_; }
  void SetSpeed(float speed);
  // Most change of velocity, metres per second per second.
  float acceleration() const { return acceleration_; }
  void SetAcceleration(float acceleration);
  // Most turn of the heading, degrees per second.
  float angularSpeed() const { return angularSpeed_; }
  void SetAngularSpeed(float degreesPerSecond);
  // The agent stops once the rest of its path is this short.
  float stoppingDistance() const { return stoppingDistance_; }
  void SetStoppingDistance(float distance);
  // Kept between agents (the area's own clearance is its surface's setting).
  float radius() const { return radius_; }
  void SetRadius(float radius);
  // Height of the transform above the floor.
  float baseOffset() const { return baseOffset_; }
  void SetBaseOffset(float offset);
  bool autoBraking() const { return autoBraking_; }
  void SetAutoBraking(bool brake) { autoBraking_ = brake; }
  bool updatePosition() const { return updatePosition_; }
  void SetUpdatePosition(bool update);
  bool updateRotation() const { return updateRotation_; }
  void SetUpdateRotation(bool update) { updateRotation_ = update; }
  // Pushed apart from other agents that overlap it.
  bool avoidance() const { return avoidance_; }
  void SetAvoidance(bool avoid) { avoidance_ = avoid; }
  // A stopped agent brakes and stands, keeping its path.
  bool isStopped() const { return stopped_; }
  void SetStopped(bool stopped) { stopped_ = stopped; }

  // Asks for a path to the point of the area nearest to `target`; false for
  // a disabled agent or a target that is not finite.
  bool SetDestination(const Vec3& target);
  const Vec3& destination() const { return destination_; }
  void ResetPath();
  // Puts the agent on the area at the point nearest `position` (within
  // NavMesh::kPlaceDistance), clearing its path; false when there is none.
  bool Warp(const Vec3& position);

  bool hasPath() const { return !path_.waypoints.empty(); }
  bool pathPending() const { return pending_; }
  NavMeshPathStatus pathStatus() const { return path_.status; }
  const NavMeshPath& path() const { return path_; }
  // Path searches this agent has made, for tests and measurements: one per
  // new destination, none for a re-issued one or for ground that moves.
  int plans() const { return plans_; }
  // Along the path; 0 without a path, infinite while the first one is pending.
  float remainingDistance() const;
  const Vec3& velocity() const { return velocity_; }
  const Vec3& desiredVelocity() const { return desired_; }
  // The corner it is heading for.
  Vec3 steeringTarget() const;
  bool isOnNavMesh() const { return onMesh_; }
  bool isOnOffMeshLink() const { return crossing_; }
  // Where it stands on the area (the floor under the transform).
  const Vec3& nextPosition() const { return world_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavMesh;

  void Step(NavMesh& mesh, float dt);
  void Commit();
  bool Place(NavMesh& mesh);
  bool SnapTo(NavMesh& mesh, const Vec3& world);
  bool NeedsPlan(NavMesh& mesh);
  bool OutOfSight(const NavMeshSurface& s, size_t corner) const;
  void Plan(NavMesh& mesh);
  void Walk(float dt);
  bool AdvanceCorners(float dt);
  bool StartCrossing();
  void Cross(float dt);
  Vec2 DesiredLocal() const;
  void Turn(float dt);
  bool Pushable() const;
  void Nudge(const Vec2& localDelta);
  const NavMeshSurface* standing() const;
  Vec3 Feet() const;
  float RemainingAfter(size_t index) const;

  float speed_ = 3.5f;
  float acceleration_ = 8.0f;
  float angularSpeed_ = 360.0f;
  float stoppingDistance_ = 0.0f;
  float radius_ = 0.4f;
  float baseOffset_ = 0.0f;
  bool autoBraking_ = true;
  bool updatePosition_ = true;
  bool updateRotation_ = true;
  bool avoidance_ = true;
  bool stopped_ = false;

  NavMesh* mesh_ = nullptr;
  Handle<NavMeshSurface> surface_;
  Vec3 local_{0.0f};    // on the surface, in its frame
  Vec3 world_{0.0f};    // the same in the world
  Vec3 written_{0.0f};  // the transform's position as last set
  bool onMesh_ = false;
  bool wrote_ = false;
  float yaw_ = 0.0f;
  Vec3 velocity_{0.0f}, desired_{0.0f};

  NavMeshPath path_;
  size_t next_ = 0;  // the waypoint it heads for
  bool pending_ = false;
  Vec3 destination_{0.0f};
  float replanWait_ = 0.0f;
  int plans_ = 0;
  bool crossing_ = false;
  float crossed_ = 0.0f;  // metres along the link
  NavWaypoint crossFrom_, crossTo_;
};

}  // namespace engine

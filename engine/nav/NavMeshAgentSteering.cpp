// NavMeshAgent's walking: corner by corner with limited acceleration,
// braking before the end, crossing links, and turning to face the way.
#include <algorithm>
#include <cmath>

#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"

namespace engine {
namespace {

Vec2 Flat(const Vec3& v) { return {v.x, v.z}; }

Vec2 MoveTowards(const Vec2& current, const Vec2& target, float maxDelta) {
  Vec2 d = target - current;
  float length = glm::length(d);
  if (length <= maxDelta || length <= 0.0f) return target;
  return current + d * (maxDelta / length);
}

}  // namespace

void NavMeshAgent::Walk(float dt) {
  if (hasPath() && AdvanceCorners(dt)) {
    Cross(dt);
    return;
  }
  const NavMeshSurface* standingOn = standing();
  if (!standingOn) return;
  const NavMeshSurface& s = *standingOn;
  const NavFrame frame = s.frame();
  const Vec2 at = Flat(local_);
  const Vec2 wanted = DesiredLocal();
  Vec2 v = MoveTowards(Flat(frame.DirectionToLocal(velocity_)), wanted, acceleration_ * dt);
  Vec2 step = v * dt;
  // The last corner is the end: never past it.
  if (hasPath() && next_ + 1 == path_.waypoints.size()) {
    Vec2 rest = Flat(path_.waypoints[next_].local) - at;
    if (glm::length(step) > glm::length(rest)) step = rest;
  }
  Vec2 moved = s.grid().MoveAlong(at, at + step);
  int cell = s.grid().CellAt(moved);
  if (!s.grid().Walkable(cell)) {
    moved = at;
    cell = s.grid().CellAt(at);
  }
  local_ = Vec3(moved.x, s.grid().Height(cell), moved.y);
  world_ = frame.ToWorld(local_);
  Vec2 actual = (moved - at) / dt;
  velocity_ = frame.DirectionToWorld(Vec3(actual.x, 0.0f, actual.y));
  desired_ = frame.DirectionToWorld(Vec3(wanted.x, 0.0f, wanted.y));
}

// Skips the corners already reached; true when the next one is the entry of
// a link and the crossing has begun.
bool NavMeshAgent::AdvanceCorners(float dt) {
  const std::vector<NavWaypoint>& w = path_.waypoints;
  const float reach = std::max(kCornerReach, glm::length(velocity_) * dt);
  while (next_ < w.size()) {
    const bool last = next_ + 1 == w.size();
    const float d = glm::length(Flat(w[next_].local) - Flat(local_));
    if (w[next_].surface.get() != standing()) return false;
    if (w[next_].crossesLink && !last) return d <= reach && StartCrossing();
    if (last || d > reach) return false;
    ++next_;
  }
  return false;
}

bool NavMeshAgent::StartCrossing() {
  crossFrom_ = path_.waypoints[next_];
  crossTo_ = path_.waypoints[next_ + 1];
  if (!crossTo_.surface) {
    pending_ = true;  // the far side is gone
    return false;
  }
  local_ = crossFrom_.local;
  world_ = crossFrom_.Now();
  crossing_ = true;
  crossed_ = 0.0f;
  return true;
}

// Straight from end to end at the agent's speed, wherever the ends are now.
void NavMeshAgent::Cross(float dt) {
  const Vec3 from = crossFrom_.Now(), to = crossTo_.Now();
  const Vec3 along = to - from;
  const float length = glm::length(along);
  const Vec3 direction = length > 1e-6f ? along / length : Vec3(0.0f);
  velocity_ = desired_ = direction * speed_;
  crossed_ += speed_ * dt;
  if (crossed_ < length) {
    world_ = from + direction * crossed_;
    return;
  }
  crossing_ = false;
  surface_ = crossTo_.surface;
  local_ = crossTo_.local;
  world_ = to;
  if (hasPath() && next_ + 1 < path_.waypoints.size()) ++next_;
}

// Towards the next corner at full speed, braking so as to stand still once
// the rest of the path is as short as the stopping distance.
Vec2 NavMeshAgent::DesiredLocal() const {
  if (!hasPath() || stopped_ || next_ >= path_.waypoints.size()) return Vec2(0.0f);
  if (path_.waypoints[next_].surface.get() != standing()) return Vec2(0.0f);
  const float remaining = remainingDistance();
  if (remaining <= stoppingDistance_ + 1e-4f) return Vec2(0.0f);
  Vec2 to = Flat(path_.waypoints[next_].local) - Flat(local_);
  float d = glm::length(to);
  if (d <= 1e-6f) return Vec2(0.0f);
  float wanted = speed_;
  if (autoBraking_)
    wanted = std::min(wanted, std::sqrt(2.0f * acceleration_ * (remaining - stoppingDistance_)));
  return to * (wanted / d);
}

void NavMeshAgent::Turn(float dt) {
  Vec3 facing = glm::length(desired_) > 1e-3f ? desired_ : velocity_;
  if (facing.x * facing.x + facing.z * facing.z < 1e-4f) return;
  float target = std::atan2(facing.x, facing.z) * kRad2Deg;
  float turn = std::clamp(DeltaAngle(yaw_, target), -angularSpeed_ * dt, angularSpeed_ * dt);
  yaw_ = Repeat(yaw_ + turn, 360.0f);
}

}  // namespace engine

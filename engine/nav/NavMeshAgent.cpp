// NavMeshAgent: settings, requests, and keeping the agent on the area.
// The walking itself is in NavMeshAgentSteering.cpp.
#include "engine/nav/NavMeshAgent.h"

#include <cmath>
#include <limits>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

Vec2 Flat(const Vec3& v) { return {v.x, v.z}; }

// Negative, infinite and NaN values give way to the fallback; the setters pass the current value,
// so a bad call changes nothing.
float NonNegative(float v, float fallback) { return std::isfinite(v) && v >= 0.0f ? v : fallback; }

}  // namespace

void NavMeshAgent::SetSpeed(float speed) { speed_ = NonNegative(speed, speed_); }

void NavMeshAgent::SetAcceleration(float a) {
  // Unlike the other settings, 0 is refused too: with it the agent could not change its velocity
  // at all.
  acceleration_ = std::isfinite(a) && a > 0.0f ? a : acceleration_;
}

void NavMeshAgent::SetAngularSpeed(float d) { angularSpeed_ = NonNegative(d, angularSpeed_); }

void NavMeshAgent::SetStoppingDistance(float d) {
  stoppingDistance_ = NonNegative(d, stoppingDistance_);
}

void NavMeshAgent::SetRadius(float r) { radius_ = NonNegative(r, radius_); }

void NavMeshAgent::SetBaseOffset(float offset) {
  if (std::isfinite(offset)) baseOffset_ = offset;
}

void NavMeshAgent::SetUpdatePosition(bool update) {
  updatePosition_ = update;
  // Forgets the last written position, so a transform moved while updates were off is not taken
  // for an outside move when they come back on.
  wrote_ = false;
}

bool NavMeshAgent::SetDestination(const Vec3& target) {
  if (!isActiveAndEnabled() || !IsFinite(target)) return false;
  // Compared with the stored destination, not with the last request, so small shifts add up: in
  // steps of 0.004 the third one, at 0.012, asks for a new plan.
  if ((pending_ || hasPath()) && glm::length(target - destination_) <= kSameDestination)
    return true;
  destination_ = target;
  // The search itself waits for Step; an old path stays in use until then.
  pending_ = true;
  return true;
}

void NavMeshAgent::ResetPath() {
  // A crossing under way is not cut short: Cross works from its own copies of the two ends.
  path_.Clear();
  pending_ = false;
  next_ = 0;
}

bool NavMeshAgent::Warp(const Vec3& position) {
  if (!isActiveAndEnabled() || !mesh_ || !SnapTo(*mesh_, position)) return false;
  ResetPath();
  crossing_ = false;
  velocity_ = desired_ = Vec3(0.0f);
  // Written at once, so that the next Place finds the transform where the agent left it.
  Commit();
  return true;
}

float NavMeshAgent::remainingDistance() const {
  if (!hasPath()) return pending_ ? std::numeric_limits<float>::infinity() : 0.0f;
  // While crossing, next_ is still the link's entry and next_ + 1 its exit: the rest of the link
  // is added to the legs after the exit.
  if (crossing_)
    return glm::length(crossTo_.Now() - world_) +
           (next_ + 1 < path_.waypoints.size() ? RemainingAfter(next_ + 1) : 0.0f);
  if (next_ >= path_.waypoints.size()) return 0.0f;
  return glm::length(path_.waypoints[next_].Now() - world_) + RemainingAfter(next_);
}

float NavMeshAgent::RemainingAfter(size_t index) const {
  float length = 0.0f;
  const std::vector<NavWaypoint>& w = path_.waypoints;
  // Adds the legs behind the given corner: index 1 of 4 waypoints gives 1 to 2 plus 2 to 3.
  for (size_t k = index + 1; k < w.size(); ++k) length += glm::length(w[k].Now() - w[k - 1].Now());
  return length;
}

Vec3 NavMeshAgent::steeringTarget() const {
  if (crossing_) return crossTo_.Now();
  if (hasPath() && next_ < path_.waypoints.size()) return path_.waypoints[next_].Now();
  return world_;
}

Vec3 NavMeshAgent::Feet() const { return transform().position() - Vec3(0.0f, baseOffset_, 0.0f); }

const NavMeshSurface* NavMeshAgent::standing() const {
  const NavMeshSurface* s = surface_.get();
  // A surface that is gone, disabled or not built gives null, which callers have to check.
  return s && s->isActiveAndEnabled() && s->built() ? s : nullptr;
}

void NavMeshAgent::OnEnable() {
  mesh_ = &NavMesh::Of(world());
  mesh_->Register(*this);
  ResetPath();
  crossing_ = onMesh_ = wrote_ = false;
  velocity_ = desired_ = Vec3(0.0f);
  yaw_ = transform().eulerAngles().y;
  world_ = Feet();
  // If there is no area near enough, onMesh_ stays false and Place tries again each step.
  if (SnapTo(*mesh_, world_)) Commit();
}

void NavMeshAgent::OnDisable() {
  if (NavMesh* mesh = world().findSystem<NavMesh>()) mesh->Unregister(*this);
  mesh_ = nullptr;
  ResetPath();
  crossing_ = onMesh_ = wrote_ = false;
  surface_ = nullptr;
  velocity_ = desired_ = Vec3(0.0f);
}

bool NavMeshAgent::SnapTo(NavMesh& mesh, const Vec3& world) {
  NavPoint p = mesh.Locate(world, NavMesh::kPlaceDistance);
  // On failure only onMesh_ changes; the last surface and position are kept.
  if (!p.valid()) {
    onMesh_ = false;
    return false;
  }
  surface_ = mesh.graph().surfaces()[p.surface].surface->handleAs<NavMeshSurface>();
  local_ = p.local;
  world_ = p.world;
  onMesh_ = true;
  return true;
}

// Where the agent stands this step: carried by its surface, put back on the
// area when its ground went or changed, or taken from its transform when
// someone else moved that.
bool NavMeshAgent::Place(NavMesh& mesh) {
  // Compares with the position read back after the last write; the small tolerance ignores
  // rounding.
  bool movedOutside =
      updatePosition_ && wrote_ && glm::length(transform().position() - written_) > 1e-4f;
  if (movedOutside || !onMesh_) {
    crossing_ = false;
    if (!SnapTo(mesh, Feet())) return false;
    // The path began somewhere else, so it is planned again from the new place.
    if (hasPath()) pending_ = true;
    return true;
  }
  // On a link the agent stands on no surface, and Cross sets its position.
  if (crossing_) return true;
  const NavMeshSurface* s = standing();
  if (s && s->grid().OnArea(Flat(local_))) {
    // local_ stays fixed while the frame moves, which is how a moving surface carries the agent
    // along without a new search.
    world_ = s->frame().ToWorld(local_);
    return true;
  }
  if (!SnapTo(mesh, world_)) return false;
  if (hasPath()) pending_ = true;
  return true;
}

// A corner on the rim of the area (a link's end) may stop the ray at its own
// cell's edge: only a stop short of it hides the corner.
bool NavMeshAgent::OutOfSight(const NavMeshSurface& s, size_t corner) const {
  const NavWaypoint& w = path_.waypoints[corner];
  if (w.surface.get() != &s) return true;
  NavGridHit hit = s.grid().Raycast(Flat(local_), Flat(w.local));
  // With cells of 0.25, a stop 0.2 short still counts as seeing the corner, and one 0.6 short does
  // not.
  return hit.hit && glm::length(hit.point - Flat(w.local)) > s.grid().cellSize();
}

// Re-plans only when the network changed shape or the way is lost: pushed
// off the line to the next corner (by another agent) it first heads back to
// the corner it came from, which lies on the path, without a search.
bool NavMeshAgent::NeedsPlan(NavMesh& mesh) {
  // The wait holds back only these plans; Step tests pending_ first, so a new destination is not
  // delayed.
  if (!hasPath() || replanWait_ > 0.0f) return false;
  if (path_.topology != mesh.topology()) return true;
  if (next_ >= path_.waypoints.size()) return false;
  const NavMeshSurface* s = standing();
  if (!s || path_.waypoints[next_].surface.get() != s || !OutOfSight(*s, next_)) return false;
  // A link's entry is not gone back to, since reaching it would start the crossing again.
  if (next_ > 0 && !path_.waypoints[next_ - 1].crossesLink && !OutOfSight(*s, next_ - 1)) {
    --next_;
    return false;
  }
  return true;
}

void NavMeshAgent::Plan(NavMesh& mesh) {
  // Cleared before the search, so a failed one is not repeated every step.
  pending_ = false;
  ++plans_;
  replanWait_ = kReplanInterval;
  const NavMeshSurface* s = standing();
  NavPoint start = s ? mesh.PointOn(*s, local_) : NavPoint{};
  mesh.Plan(start, destination_, path_);
  if (path_.status == NavMeshPathStatus::PathInvalid) path_.Clear();
  next_ = path_.waypoints.size() > 1 ? 1 : 0;
}

void NavMeshAgent::Step(NavMesh& mesh, float dt) {
  replanWait_ = std::max(0.0f, replanWait_ - dt);
  if (!Place(mesh)) {
    velocity_ = desired_ = Vec3(0.0f);
    return;
  }
  // No planning in the middle of a link: a pending request waits until the far side is reached.
  if (!crossing_ && (pending_ || NeedsPlan(mesh))) Plan(mesh);
  if (crossing_)
    Cross(dt);
  else
    Walk(dt);
  Turn(dt);
}

void NavMeshAgent::Commit() {
  if (!onMesh_) return;
  if (updatePosition_) {
    transform().SetPosition(world_ + Vec3(0.0f, baseOffset_, 0.0f));
    // Read back instead of reusing the sum, so whatever the transform rounds off does not look
    // like a move by someone else.
    written_ = transform().position();
    wrote_ = true;
  }
  if (updateRotation_) transform().SetRotation(AngleAxis(yaw_, Vec3(0.0f, 1.0f, 0.0f)));
}

bool NavMeshAgent::Pushable() const {
  return avoidance_ && onMesh_ && !crossing_ && standing() != nullptr;
}

void NavMeshAgent::Nudge(const Vec2& delta) {
  const NavMeshSurface* s = standing();
  if (!s) return;
  // The push slides along edges like a normal step. If it still ends off the walkable cells it is
  // dropped, and velocity_ is not touched either way.
  Vec2 moved = s->grid().MoveAlong(Flat(local_), Flat(local_) + delta);
  int cell = s->grid().CellAt(moved);
  if (!s->grid().Walkable(cell)) return;
  local_ = Vec3(moved.x, s->grid().Height(cell), moved.y);
  world_ = s->frame().ToWorld(local_);
}

}  // namespace engine

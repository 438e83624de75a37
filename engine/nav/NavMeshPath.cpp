/*
 * Turns a path's stored waypoints into present world positions and measures, working through Now()
 * each time so that the results follow surfaces that have moved since planning.
 */
#include "engine/nav/NavMeshPath.h"

#include "engine/nav/NavMeshSurface.h"

namespace engine {

Vec3 NavWaypoint::Now() const {
  const NavMeshSurface* s = surface.get();
  return s ? s->frame().ToWorld(local) : world;
}

// Leaves `target` as it was; only status, corners and topology are reset.
void NavMeshPath::Clear() {
  status = NavMeshPathStatus::PathInvalid;
  waypoints.clear();
  topology = 0;
}

std::vector<Vec3> NavMeshPath::corners() const {
  std::vector<Vec3> out;
  out.reserve(waypoints.size());
  for (const NavWaypoint& w : waypoints) out.push_back(w.Now());
  return out;
}

float NavMeshPath::Length() const {
  float length = 0.0f;
  // Starting at 1 makes an empty path or a lone corner measure 0.
  for (size_t i = 1; i < waypoints.size(); ++i)
    length += glm::length(waypoints[i].Now() - waypoints[i - 1].Now());
  return length;
}

bool NavMeshPath::CrossesLinks() const {
  for (const NavWaypoint& w : waypoints)
    if (w.crossesLink) return true;
  return false;
}

}  // namespace engine

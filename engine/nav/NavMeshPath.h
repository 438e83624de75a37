// A planned way over the walkable area: its status and its corners. Corners
// are kept on the surface they lie on, in its frame, so a path stays true
// while its ground moves; corners() gives them where they are now.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Object.h"

namespace engine {

class NavMeshLink;
class NavMeshSurface;

enum class NavMeshPathStatus {
  PathComplete,  // ends at the target (or the point of the area nearest to it)
  PathPartial,   // the target cannot be reached: ends as near to it as one can get
  PathInvalid,   // no path: the start is not on the area, or there is no area
};

struct NavWaypoint {
  Handle<NavMeshSurface> surface;
  Vec3 local{0.0f};  // in the surface's frame; y is the floor
  Vec3 world{0.0f};  // where it was when the path was planned
  // The way on from here to the next corner crosses this link.
  bool crossesLink = false;
  Handle<NavMeshLink> link;

  Vec3 Now() const;  // world position now (as planned when its surface is gone)
};

class NavMeshPath {
 public:
  NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
  std::vector<NavWaypoint> waypoints;  // the first is the start
  Vec3 target{0.0f};                   // the point that was asked for
  uint64_t topology = 0;               // of the NavMesh when planned

  void Clear();
  std::vector<Vec3> corners() const;
  // Along the corners, now.
  float Length() const;
  bool CrossesLinks() const;
};

}  // namespace engine

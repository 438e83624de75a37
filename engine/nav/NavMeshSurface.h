// A walkable surface on a scene object: the ground it is built from and its
// NavGrid. The grid is kept in the object's frame (position and heading), so
// the walkable area moves with the object: a level's ground that slides in
// carries its area, and any agent standing on it, without a rebuild. Build
// again when the ground or the obstacles on it change shape.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/nav/NavBuildSettings.h"
#include "engine/nav/NavFrame.h"
#include "engine/nav/NavGrid.h"
#include "engine/physics/Bounds.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {

class GameObject;
class Collider;
class NavMesh;

class NavMeshSurface : public Component {
 public:
  NavBuildSettings settings;
  // Build when the component starts, unless it has been built already.
  bool buildOnStart = true;
  // Only colliders below this surface's object carve it: a level built
  // away from its slot is not cut by what stands where it was built.
  bool ownObstaclesOnly = false;

  // The solid box colliders on `object` are ground (its children are not
  // looked at). With no ground given at all, the surface's own object's
  // solid box colliders are its ground.
  void AddGroundObject(const GameObject& object);
  // Ground (tops at max.y) and obstacle boxes in this surface's frame.
  void AddGroundBox(const Bounds& box);
  void AddObstacleBox(const Bounds& box);
  void ClearSources();

  // Builds from the ground and obstacles as they are now: solid colliders
  // without a body (settings.obstacleLayers) are carved out. False, with a
  // log line, when nothing is walkable; the surface is empty then.
  bool Build();
  bool built() const { return !grid_.empty(); }
  const NavGrid& grid() const { return grid_; }
  // Changes with every build, of any surface.
  uint64_t buildSerial() const { return buildSerial_; }
  NavFrame frame() const { return NavFrame::Of(transform()); }

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  std::vector<Bounds> GroundInFrame(const NavFrame& frame) const;
  std::vector<NavObstacle> ObstaclesInFrame(const NavFrame& frame) const;
  bool Carves(const Collider& collider) const;

  std::vector<Handle<GameObject>> groundObjects_;
  std::vector<Bounds> groundBoxes_, obstacleBoxes_;
  NavGrid grid_;
  uint64_t buildSerial_ = 0;
  NavMesh* mesh_ = nullptr;
};

}  // namespace engine

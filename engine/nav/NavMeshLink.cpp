/*
 * Keeps a link's settings within usable ranges and passes word of changes on to the world's
 * NavMesh. Each setter stores its value and then runs Changed(), which raises the serial even
 * while the link is disabled; the mesh hears of it only between OnEnable and OnDisable, while
 * mesh_ is set.
 */
#include "engine/nav/NavMeshLink.h"

#include <cmath>

#include "engine/nav/NavMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

void NavMeshLink::Changed() {
  ++serial_;
  if (mesh_) mesh_->SurfaceChanged();
}

void NavMeshLink::SetStartPoint(const Vec3& point) {
  if (!IsFinite(point)) return;
  start_ = point;
  Changed();
}

void NavMeshLink::SetEndPoint(const Vec3& point) {
  if (!IsFinite(point)) return;
  end_ = point;
  Changed();
}

void NavMeshLink::SetWidth(float width) {
  // NaN, infinity and negative widths all become 0, a single lane, and still count as a change.
  width_ = std::isfinite(width) && width > 0.0f ? width : 0.0f;
  Changed();
}

void NavMeshLink::SetBidirectional(bool both) {
  bidirectional_ = both;
  Changed();
}

void NavMeshLink::SetCostModifier(float factor) {
  costModifier_ = std::isfinite(factor) && factor > 1.0f ? factor : 1.0f;
  Changed();
}

void NavMeshLink::SetActivated(bool activated) {
  activated_ = activated;
  Changed();
}

Vec3 NavMeshLink::worldStart() const { return transform().TransformPoint(start_); }

Vec3 NavMeshLink::worldEnd() const { return transform().TransformPoint(end_); }

void NavMeshLink::OnEnable() {
  mesh_ = &NavMesh::Of(world());
  mesh_->Register(*this);
}

void NavMeshLink::OnDisable() {
  if (NavMesh* mesh = world().findSystem<NavMesh>()) mesh->Unregister(*this);
  mesh_ = nullptr;
}

}  // namespace engine

/*
 * Gives each mesh a process-wide unique id from an atomic counter and computes its bounds on
 * request.
 */
#include "engine/render/PlantMesh.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<uint64_t> g_nextPlantId{1};
}  // namespace

PlantMesh::PlantMesh() : id_(g_nextPlantId++) {}

Bounds PlantMesh::bounds() const {
  Bounds b;
  for (const PlantVertex& v : vertices) b.Encapsulate(v.position);
  return b;
}

}  // namespace engine

/*
 * Stores triangle geometry with the id and revision by which GPU caches recognise it. SetGeometry
 * replaces everything at once and does not check it; Validate is a separate call.
 */
#include "engine/render/Mesh.h"

#include <atomic>

namespace engine {
namespace {

// The atomic counter keeps ids distinct even when meshes are made on several threads.
uint64_t NextMeshId() {
  static std::atomic<uint64_t> next{1};
  return next++;
}

}  // namespace

Mesh::Mesh() : id_(NextMeshId()) {}

// A copy is a new mesh to the caches, so it takes a fresh id and its revision starts over.
Mesh::Mesh(const Mesh& other)
    : positions_(other.positions_),
      normals_(other.normals_),
      indices_(other.indices_),
      submeshes_(other.submeshes_),
      bounds_(other.bounds_),
      id_(NextMeshId()),
      revision_(1) {}

// Assignment keeps this mesh's id and raises its revision, so cached buffers are refreshed rather
// than orphaned. Self-assignment changes nothing.
Mesh& Mesh::operator=(const Mesh& other) {
  if (this != &other)
    SetGeometry(other.positions_, other.normals_, other.indices_, other.submeshes_);
  return *this;
}

void Mesh::SetGeometry(std::vector<Vec3> positions, std::vector<Vec3> normals,
                       std::vector<uint32_t> indices, std::vector<SubMesh> submeshes) {
  positions_ = std::move(positions);
  normals_ = std::move(normals);
  indices_ = std::move(indices);
  submeshes_ = std::move(submeshes);
  // Runs after the indices are moved in, since it counts them: 36 indices give the range {0, 36}.
  if (submeshes_.empty()) submeshes_.push_back({0, static_cast<uint32_t>(indices_.size())});
  bounds_ = Bounds{};
  for (const Vec3& p : positions_) bounds_.Encapsulate(p);
  ++revision_;
}

// Returns the first problem found.
std::string Mesh::Validate() const {
  if (normals_.size() != positions_.size()) return "normal count differs from vertex count";
  if (indices_.size() % 3 != 0) return "index count is not a multiple of 3";
  for (uint32_t i : indices_)
    if (i >= positions_.size()) return "index " + std::to_string(i) + " is past the last vertex";
  for (const SubMesh& s : submeshes_)
    if (s.firstIndex % 3 != 0 || s.indexCount % 3 != 0 ||
        s.firstIndex + s.indexCount > indices_.size())
      return "a sub-mesh range does not fit the indices";
  return "";
}

}  // namespace engine

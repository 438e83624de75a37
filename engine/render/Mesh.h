// Triangle geometry kept on the CPU: positions, normals and indices, split
// into sub-meshes that each take one material of a MeshRenderer. The GL side
// uploads a mesh once and again only when its revision changes.
//
// Winding: seen from the side a face's normal points to, its corners run
// clockwise (the left-handed world's convention), so cross(b - a, c - a)
// points out of the face.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Bounds.h"

namespace engine {

struct SubMesh {
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
};

class Mesh {
 public:
  Mesh();
  Mesh(const Mesh& other);
  Mesh& operator=(const Mesh& other);

  // Empty `submeshes` means one sub-mesh over all indices.
  void SetGeometry(std::vector<Vec3> positions, std::vector<Vec3> normals,
                   std::vector<uint32_t> indices, std::vector<SubMesh> submeshes = {});

  const std::vector<Vec3>& positions() const { return positions_; }
  const std::vector<Vec3>& normals() const { return normals_; }
  const std::vector<uint32_t>& indices() const { return indices_; }
  const std::vector<SubMesh>& submeshes() const { return submeshes_; }
  size_t vertexCount() const { return positions_.size(); }
  size_t triangleCount() const { return indices_.size() / 3; }
  const Bounds& bounds() const { return bounds_; }

  // Unique per mesh object (copies get their own), for the GPU caches.
  uint64_t id() const { return id_; }
  // Bumped by every SetGeometry.
  uint64_t revision() const { return revision_; }

  // Empty when the geometry is consistent; otherwise what is wrong.
  std::string Validate() const;

 private:
  std::vector<Vec3> positions_;
  std::vector<Vec3> normals_;
  std::vector<uint32_t> indices_;
  std::vector<SubMesh> submeshes_;
  Bounds bounds_;
  uint64_t id_;
  uint64_t revision_ = 0;
};

}  // namespace engine

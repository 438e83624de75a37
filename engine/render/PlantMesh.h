// The geometry of one crop plant, drawn once per piece of a patch. Besides
// position and normal each vertex carries its colour, how far it sways in
// the wind (0 at the roots, 1 at the tips) and which part it belongs to: the
// standing plant, or the stubble that shows once the piece is cut. Cut state
// is per piece, so one mesh serves a whole patch in one instanced draw.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Bounds.h"

namespace engine {

struct PlantVertex {
  Vec3 position{0.0f};
  Vec3 normal{0.0f, 1.0f, 0.0f};
  Vec3 color{1.0f};  // sRGB
  float sway = 0.0f;
  float stubble = 0.0f;  // 1: drawn only once cut; 0: drawn only while standing
};

class PlantMesh {
 public:
  PlantMesh();
  PlantMesh(const PlantMesh&) = delete;
  PlantMesh& operator=(const PlantMesh&) = delete;

  std::vector<PlantVertex> vertices;
  std::vector<uint16_t> indices;

  // Unique per mesh, for the GPU caches.
  uint64_t id() const { return id_; }
  // Of every vertex, standing and stubble alike.
  Bounds bounds() const;
  size_t triangleCount() const { return indices.size() / 3; }

 private:
  uint64_t id_;
};

}  // namespace engine

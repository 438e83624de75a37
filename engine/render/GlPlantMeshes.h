// GPU copies of plant meshes: vertex and index buffers per mesh, uploaded
// on first draw. Buffers of meshes nobody holds any more are freed by Sweep.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/Gl.h"
#include "engine/render/PlantMesh.h"

namespace engine {

struct GlPlantMesh {
  GLuint vertices = 0;
  GLuint indices = 0;
  GLsizei indexCount = 0;
};

class GlPlantMeshes {
 public:
  GlPlantMeshes() = default;
  ~GlPlantMeshes();
  GlPlantMeshes(const GlPlantMeshes&) = delete;
  GlPlantMeshes& operator=(const GlPlantMeshes&) = delete;

  const GlPlantMesh& Get(const std::shared_ptr<const PlantMesh>& mesh);
  // Binds the buffers and points the plant attributes at them, in the bound vertex array.
  static void Bind(const GlPlantMesh& mesh);
  void Sweep();
  int uploads() const { return uploads_; }

 private:
  struct Entry {
    std::weak_ptr<const PlantMesh> mesh;
    GlPlantMesh gl;
  };
  static void Release(GlPlantMesh& gl);

  std::unordered_map<uint64_t, Entry> entries_;
  int uploads_ = 0;
};

}  // namespace engine

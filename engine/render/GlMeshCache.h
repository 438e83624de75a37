// GPU copies of meshes: one vertex array per mesh, uploaded on first draw and
// again only when the mesh's revision changes. Buffers of meshes nobody holds
// any more are freed by Sweep.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/Gl.h"
#include "engine/render/Mesh.h"

namespace engine {

struct GlMesh {
  GLuint vao = 0;
  GLuint vertices = 0;  // interleaved position, normal
  GLuint indices = 0;
  uint64_t revision = 0;
};

class GlMeshCache {
 public:
  // Attribute locations shared with the scene shader.
  static constexpr GLuint kPosition = 0;
  static constexpr GLuint kNormal = 1;

  GlMeshCache() = default;
  ~GlMeshCache();
  GlMeshCache(const GlMeshCache&) = delete;
  GlMeshCache& operator=(const GlMeshCache&) = delete;

  // Uploads when needed.
  const GlMesh& Get(const std::shared_ptr<const Mesh>& mesh);
  // Binds the mesh's vertex and index buffers into the bound vertex array.
  static void BindBuffers(const GlMesh& mesh);
  void Sweep();
  size_t size() const { return entries_.size(); }
  int uploads() const { return uploads_; }

 private:
  struct Entry {
    std::weak_ptr<const Mesh> mesh;
    GlMesh gl;
  };
  static void Release(GlMesh& gl);
  void Upload(const Mesh& mesh, GlMesh& gl);

  std::unordered_map<uint64_t, Entry> entries_;
  int uploads_ = 0;
};

}  // namespace engine

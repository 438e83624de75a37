/*
 * Keeps one vertex array and two buffers per mesh id and refills them when the mesh's revision
 * moves on. Get uploads on demand, and Sweep drops entries whose mesh has expired, since the cache
 * holds only weak references. Every call that touches GL, the destructor included, needs the
 * context current.
 */
#include "engine/render/GlMeshCache.h"

#include <vector>

namespace engine {

GlMeshCache::~GlMeshCache() {
  for (auto& [id, e] : entries_) Release(e.gl);
}

void GlMeshCache::Release(GlMesh& gl) {
  if (gl.vao) glDeleteVertexArrays(1, &gl.vao);
  if (gl.vertices) glDeleteBuffers(1, &gl.vertices);
  if (gl.indices) glDeleteBuffers(1, &gl.indices);
  gl = GlMesh{};
}

// Creates the entry on first sight; a zero vertex array marks it as not yet uploaded. The
// reference survives later insertions but not a Sweep that erases the entry.
const GlMesh& GlMeshCache::Get(const std::shared_ptr<const Mesh>& mesh) {
  Entry& e = entries_[mesh->id()];
  if (!e.gl.vao || e.gl.revision != mesh->revision()) {
    e.mesh = mesh;
    Upload(*mesh, e.gl);
  }
  return e.gl;
}

void GlMeshCache::BindBuffers(const GlMesh& mesh) {
  glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices);
  glEnableVertexAttribArray(kPosition);
  glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
  glEnableVertexAttribArray(kNormal);
  glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                        reinterpret_cast<const void*>(3 * sizeof(float)));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices);
}

// A new revision refills the same GL names, so other vertex arrays that point at these buffers
// stay valid.
void GlMeshCache::Upload(const Mesh& mesh, GlMesh& gl) {
  if (!gl.vao) {
    glGenVertexArrays(1, &gl.vao);
    glGenBuffers(1, &gl.vertices);
    glGenBuffers(1, &gl.indices);
  }
  std::vector<float> interleaved;
  interleaved.reserve(mesh.vertexCount() * 6);
  for (size_t i = 0; i < mesh.vertexCount(); ++i) {
    const Vec3& p = mesh.positions()[i];
    const Vec3& n = mesh.normals()[i];
    interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
  }
  // The element buffer binding belongs to the current vertex array, so this comes before the index
  // upload; otherwise another array's indices would be replaced.
  glBindVertexArray(gl.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gl.vertices);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
               interleaved.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl.indices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(mesh.indices().size() * sizeof(uint32_t)),
               mesh.indices().data(), GL_STATIC_DRAW);
  BindBuffers(gl);
  glBindVertexArray(0);
  gl.revision = mesh.revision();
  ++uploads_;
}

void GlMeshCache::Sweep() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.mesh.expired()) {
      Release(it->second.gl);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine

/*
 * Keeps a vertex and an index buffer per plant mesh id. There is no vertex array here: Bind writes
 * the attribute pointers into whichever one the caller has bound, so each batch can combine the
 * shared plant with its own instances. Sweep frees the buffers of expired meshes, and GL calls
 * need the context current.
 */
#include "engine/render/GlPlantMeshes.h"

#include <cstddef>

#include "engine/render/GlSceneShaders.h"

namespace engine {

GlPlantMeshes::~GlPlantMeshes() {
  for (auto& [id, e] : entries_) Release(e.gl);
}

void GlPlantMeshes::Release(GlPlantMesh& gl) {
  if (gl.vertices) glDeleteBuffers(1, &gl.vertices);
  if (gl.indices) glDeleteBuffers(1, &gl.indices);
  gl = GlPlantMesh{};
}

const GlPlantMesh& GlPlantMeshes::Get(const std::shared_ptr<const PlantMesh>& mesh) {
  Entry& e = entries_[mesh->id()];
  // A plant is uploaded once and has no revision check, so changes made to its vertices afterwards
  // do not reach the GPU.
  if (e.gl.vertices) return e.gl;
  e.mesh = mesh;
  glGenBuffers(1, &e.gl.vertices);
  glGenBuffers(1, &e.gl.indices);
  glBindBuffer(GL_ARRAY_BUFFER, e.gl.vertices);
  glBufferData(GL_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(mesh->vertices.size() * sizeof(PlantVertex)),
               mesh->vertices.data(), GL_STATIC_DRAW);
  // The element buffer is bound to whatever vertex array is current: none here.
  glBindVertexArray(0);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.gl.indices);
  // Indices are 16-bit here, unlike those of ordinary meshes, so draws must pass
  // GL_UNSIGNED_SHORT.
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(uint16_t)),
               mesh->indices.data(), GL_STATIC_DRAW);
  e.gl.indexCount = static_cast<GLsizei>(mesh->indices.size());
  ++uploads_;
  return e.gl;
}

void GlPlantMeshes::Bind(const GlPlantMesh& mesh) {
  using namespace scene_attributes;
  const GLsizei stride = sizeof(PlantVertex);
  glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices);
  glEnableVertexAttribArray(kPosition);
  glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(PlantVertex, position)));
  glEnableVertexAttribArray(kNormal);
  glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(PlantVertex, normal)));
  glEnableVertexAttribArray(kColor);
  glVertexAttribPointer(kColor, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(PlantVertex, color)));
  glEnableVertexAttribArray(kPlant);
  // Reads two floats starting at `sway`, so the float that follows it in PlantVertex must stay
  // directly behind it.
  glVertexAttribPointer(kPlant, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(PlantVertex, sway)));
  // This binding is stored in the bound vertex array, so a later draw needs only that array.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices);
}

void GlPlantMeshes::Sweep() {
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

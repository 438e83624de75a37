/*
 * Renders the casters' depth from the light's view into a texture that shaders sample with
 * hardware comparison. Init builds the depth program and must succeed before Render, which first
 * has Ensure create or resize the texture and framebuffer. Blending and culling stay off and the
 * viewport stays at the map's size afterwards, so the caller sets its own.
 */
#include "engine/render/GlShadowMap.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/GlSceneShaders.h"

namespace engine {

GlShadowMap::~GlShadowMap() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (texture_) glDeleteTextures(1, &texture_);
}

bool GlShadowMap::Init(std::string& error) {
  SceneShaderSource source = SceneShader(SceneProgram::Depth, false);
  return program_.Build(source.vertex.c_str(), source.fragment.c_str(), error);
}

void GlShadowMap::Ensure(int size) {
  // A new size, say 1024 to 2048, respecifies the storage of the same texture, so its name and the
  // framebuffer are reused.
  if (size == size_ && texture_) return;
  if (!texture_) glGenTextures(1, &texture_);
  if (!framebuffer_) glGenFramebuffers(1, &framebuffer_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // ES 3.0 filters a depth texture linearly only with comparison on; a tap gives 1 where the
  // reference is no farther than the stored depth.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
  GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  size_ = size;
}

void GlShadowMap::Render(const ShadowView& view, GlMeshCache& meshes) {
  drawCalls_ = 0;
  Ensure(view.mapSize);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, size_, size_);
  // glClear obeys the depth mask, so writes must be on before it.
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDisable(GL_BLEND);
  // Both faces: thin parts (a cutter's blades, a roof) cast from either
  // side. The slope-scaled offset keeps lit faces from shadowing themselves.
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 3.0f);
  program_.Use();
  glUniformMatrix4fv(program_.Uniform("uLightViewProjection"), 1, GL_FALSE,
                     glm::value_ptr(view.viewProjection));
  GLint model = program_.Uniform("uModel");
  const MeshDraw* previous = nullptr;
  // Only neighbours are compared: casters A, A, B, A, with each mesh's model unchanged, take three
  // draws.
  for (const MeshDraw& draw : view.casters) {
    // Depth needs no materials: a mesh's sub-meshes go in one draw.
    if (previous && previous->mesh == draw.mesh && previous->model == draw.model) continue;
    previous = &draw;
    const GlMesh& gl = meshes.Get(draw.mesh);
    glUniformMatrix4fv(model, 1, GL_FALSE, glm::value_ptr(draw.model));
    glBindVertexArray(gl.vao);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(draw.mesh->indices().size()), GL_UNSIGNED_INT,
                   nullptr);
    ++drawCalls_;
  }
  glBindVertexArray(0);
  // Left on, the offset would also shift the depth of later filled draws.
  glDisable(GL_POLYGON_OFFSET_FILL);
}

}  // namespace engine

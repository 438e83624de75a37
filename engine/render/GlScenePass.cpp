#include "engine/render/GlScenePass.h"

#include <glm/gtc/type_ptr.hpp>

namespace engine {
namespace {

const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aOffset;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform float uPieceScale;
out vec3 vNormal;
void main() {
  vNormal = uNormalMatrix * aNormal;
  gl_Position = uViewProjection * (uModel * vec4(aPosition * uPieceScale + aOffset, 1.0));
}
)";

// Lambert shading under a few suns plus an even ambient term.
const char* kFragmentShader = R"(#version 300 es
precision highp float;
in vec3 vNormal;
uniform vec4 uColor;
uniform vec3 uAmbient;
uniform int uLightCount;
uniform vec3 uLightDirection[4];
uniform vec3 uLightColor[4];
out vec4 fragColor;
void main() {
  vec3 n = normalize(vNormal);
  vec3 light = uAmbient;
  for (int i = 0; i < 4; ++i) {
    if (i >= uLightCount) break;
    light += uLightColor[i] * max(dot(n, -uLightDirection[i]), 0.0);
  }
  fragColor = vec4(uColor.rgb * light, uColor.a);
}
)";

GLenum ToGl(BlendFactor f) {
  switch (f) {
    case BlendFactor::Zero:
      return GL_ZERO;
    case BlendFactor::One:
      return GL_ONE;
    case BlendFactor::SrcAlpha:
      return GL_SRC_ALPHA;
    case BlendFactor::OneMinusSrcAlpha:
      return GL_ONE_MINUS_SRC_ALPHA;
  }
  return GL_ONE;
}

// Batches not drawn for this many frames give their buffers back.
constexpr int64_t kBatchLifetime = 120;

}  // namespace

GlScenePass::~GlScenePass() {
  for (auto& [key, b] : batches_) {
    glDeleteVertexArrays(1, &b.vao);
    glDeleteBuffers(1, &b.offsets);
  }
}

bool GlScenePass::Init(std::string& error) {
  return program_.Build(kVertexShader, kFragmentShader, error);
}

void GlScenePass::Draw(const RenderFrame& frame) {
  ++frame_;
  drawCalls_ = 0;
  if (!frame.view) return;
  program_.Use();
  SetFrameUniforms(frame);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // Opaque first: meshes in order, then opaque particle batches, then the
  // blended meshes back to front and blended batches last.
  size_t firstBlended = 0;
  while (firstBlended < frame.draws.size() &&
         frame.draws[firstBlended].state.queue < Material::kFirstTransparentQueue)
    ++firstBlended;
  for (size_t i = 0; i < firstBlended; ++i) DrawMesh(frame.draws[i]);
  for (const ParticleBatch& b : frame.particles)
    if (b.state.queue < Material::kFirstTransparentQueue) DrawBatch(b);
  for (size_t i = firstBlended; i < frame.draws.size(); ++i) DrawMesh(frame.draws[i]);
  for (const ParticleBatch& b : frame.particles)
    if (b.state.queue >= Material::kFirstTransparentQueue) DrawBatch(b);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  if (frame_ % 60 == 0) {
    meshes_.Sweep();
    SweepBatches();
  }
}

void GlScenePass::SetFrameUniforms(const RenderFrame& frame) {
  glUniformMatrix4fv(program_.Uniform("uViewProjection"), 1, GL_FALSE,
                     glm::value_ptr(frame.view->viewProjection()));
  glUniform3fv(program_.Uniform("uAmbient"), 1, glm::value_ptr(frame.ambient));
  int count = static_cast<int>(std::min<size_t>(frame.lights.size(), kMaxLights));
  glUniform1i(program_.Uniform("uLightCount"), count);
  Vec3 directions[kMaxLights], colors[kMaxLights];
  for (int i = 0; i < count; ++i) {
    directions[i] = frame.lights[static_cast<size_t>(i)].direction;
    colors[i] = frame.lights[static_cast<size_t>(i)].color;
  }
  if (count > 0) {
    glUniform3fv(program_.Uniform("uLightDirection[0]"), count, glm::value_ptr(directions[0]));
    glUniform3fv(program_.Uniform("uLightColor[0]"), count, glm::value_ptr(colors[0]));
  }
}

void GlScenePass::ApplyState(const DrawState& state) {
  if (state.blend) {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(ToGl(state.src), ToGl(state.dst), GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  } else {
    glDisable(GL_BLEND);
  }
  glDepthMask(state.zWrite ? GL_TRUE : GL_FALSE);
  glUniform4fv(program_.Uniform("uColor"), 1, glm::value_ptr(state.color));
}

void GlScenePass::SetModel(const Mat4& model, float pieceScale) {
  glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
  glUniformMatrix4fv(program_.Uniform("uModel"), 1, GL_FALSE, glm::value_ptr(model));
  glUniformMatrix3fv(program_.Uniform("uNormalMatrix"), 1, GL_FALSE, glm::value_ptr(normal));
  glUniform1f(program_.Uniform("uPieceScale"), pieceScale);
  // A mirroring transform turns the winding around; the front is still the outside.
  glFrontFace(glm::determinant(glm::mat3(model)) < 0.0f ? GL_CCW : GL_CW);
}

void GlScenePass::DrawMesh(const MeshDraw& draw) {
  const SubMesh& sub = draw.mesh->submeshes()[static_cast<size_t>(draw.submesh)];
  const GlMesh& gl = meshes_.Get(draw.mesh);
  ApplyState(draw.state);
  SetModel(draw.model, 1.0f);
  glBindVertexArray(gl.vao);
  glVertexAttrib3f(kOffset, 0.0f, 0.0f, 0.0f);
  glDrawElements(
      GL_TRIANGLES, static_cast<GLsizei>(sub.indexCount), GL_UNSIGNED_INT,
      reinterpret_cast<const void*>(static_cast<uintptr_t>(sub.firstIndex) * sizeof(uint32_t)));
  ++drawCalls_;
}

GlScenePass::Instanced& GlScenePass::Prepare(const ParticleBatch& batch) {
  Instanced& b = batches_[batch.key];
  const GlMesh& mesh = meshes_.Get(batch.mesh);
  bool fresh = !b.vao;
  if (fresh) {
    glGenVertexArrays(1, &b.vao);
    glGenBuffers(1, &b.offsets);
  }
  glBindVertexArray(b.vao);
  if (fresh || b.meshId != batch.mesh->id() || b.meshRevision != mesh.revision) {
    GlMeshCache::BindBuffers(mesh);
    glBindBuffer(GL_ARRAY_BUFFER, b.offsets);
    glEnableVertexAttribArray(kOffset);
    glVertexAttribPointer(kOffset, 3, GL_FLOAT, GL_FALSE, sizeof(Vec3), nullptr);
    glVertexAttribDivisor(kOffset, 1);
    b.meshId = batch.mesh->id();
    b.meshRevision = mesh.revision;
  }
  if (fresh || b.revision != batch.revision || b.count != batch.positions->size()) {
    glBindBuffer(GL_ARRAY_BUFFER, b.offsets);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.positions->size() * sizeof(Vec3)),
                 batch.positions->data(), GL_DYNAMIC_DRAW);
    b.revision = batch.revision;
    b.count = batch.positions->size();
    ++instanceUploads_;
  }
  b.lastFrame = frame_;
  return b;
}

void GlScenePass::DrawBatch(const ParticleBatch& batch) {
  if (!batch.mesh || !batch.positions || batch.positions->empty() || batch.mesh->indices().empty())
    return;
  Instanced& b = Prepare(batch);
  ApplyState(batch.state);
  SetModel(batch.model, batch.size);
  glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(batch.mesh->indices().size()),
                          GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(b.count));
  ++drawCalls_;
}

void GlScenePass::SweepBatches() {
  for (auto it = batches_.begin(); it != batches_.end();) {
    if (frame_ - it->second.lastFrame > kBatchLifetime) {
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.offsets);
      it = batches_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine

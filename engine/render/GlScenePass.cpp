/*
 * Draws the 3D part of a frame: the shadow map, opaque batches and meshes, the sky, then blended
 * work. Each draw picks a program through Use, which builds it if needed and sets the per-frame
 * uniforms, then sets state and matrices and issues the GL call. `applied_` and `current_` mirror
 * the GL state so unchanged values are not sent again; code here that changes that state directly
 * must update the mirror. GPU copies live in the mesh and plant caches, while each batch key owns
 * a vertex array and an instance buffer.
 */
#include "engine/render/GlScenePass.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/ShadingModel.h"

namespace engine {
namespace {

using namespace scene_attributes;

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
  // Reached only by a value outside the enum.
  return GL_ONE;
}

// Batches not drawn for this many frames give their buffers back.
constexpr int64_t kBatchLifetime = 120;

// The queue alone decides which side of the sky a draw falls on; the blend flag is not consulted.
bool Transparent(const DrawState& s) { return s.queue >= Material::kFirstTransparentQueue; }

const char* ProgramName(SceneProgram kind) {
  switch (kind) {
    case SceneProgram::Mesh:
      return "mesh";
    case SceneProgram::Water:
      return "water";
    case SceneProgram::Plant:
      return "plant";
    case SceneProgram::Sky:
      return "sky";
    case SceneProgram::Depth:
      return "depth";
    case SceneProgram::Upscale:
      return "upscale";
    case SceneProgram::Soft:
      return "soft";
  }
  return "?";
}

}  // namespace

GlScenePass::~GlScenePass() {
  for (auto& [key, b] : batches_) {
    glDeleteVertexArrays(1, &b.vao);
    glDeleteBuffers(1, &b.instances);
  }
  if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
}

bool GlScenePass::Init(std::string& error) {
  if (!shadowMap_.Init(error)) return false;
  textures_.Init();
  glGenVertexArrays(1, &emptyVao_);
  // The programs every frame needs; the others are built on first use.
  for (SceneProgram kind : {SceneProgram::Mesh, SceneProgram::Plant, SceneProgram::Sky}) {
    // Each kind has two neighbouring slots: the even one without shadows, the odd one with them. A
    // kind of value 3 uses slots 6 and 7. Only the unshadowed variants are built here.
    Slot& slot = slots_[static_cast<size_t>(kind) * 2];
    SceneShaderSource source = SceneShader(kind, false);
    if (!slot.program.Build(source.vertex.c_str(), source.fragment.c_str(), error)) {
      error = std::string(ProgramName(kind)) + " " + error;
      return false;
    }
    slot.built = true;
  }
  return true;
}

// Returns the program ready for drawing, or null when it cannot be built, in which case the caller
// skips its draw. A failure is remembered in the slot, so it is compiled and logged once instead
// of every frame.
GlProgram* GlScenePass::Use(SceneProgram kind, const RenderFrame& frame) {
  bool shadowed = shadows_ && kind != SceneProgram::Sky && kind != SceneProgram::Soft;
  Slot& slot = slots_[static_cast<size_t>(kind) * 2 + (shadowed ? 1 : 0)];
  if (!slot.built && !slot.failed) {
    SceneShaderSource source = SceneShader(kind, shadowed);
    std::string error;
    slot.built = slot.program.Build(source.vertex.c_str(), source.fragment.c_str(), error);
    slot.failed = !slot.built;
    if (slot.failed)
      Log::Error("render: the ", ProgramName(kind), " program cannot be built: ", error);
  }
  if (!slot.built) return nullptr;
  if (current_ != &slot.program) {
    slot.program.Use();
    current_ = &slot.program;
  }
  // Uniform values stay with their program, so the frame's shared ones are sent once per program
  // and frame. This must follow Use(), because glUniform acts on the current program.
  if (slot.framed != frame_) {
    SetFrameUniforms(slot.program, frame);
    slot.framed = frame_;
  }
  return &slot.program;
}

void GlScenePass::Draw(const RenderFrame& frame, GLuint target, int width, int height) {
  ++frame_;
  drawCalls_ = 0;
  shadowDrawCalls_ = 0;
  piecesDrawn_ = 0;
  // The UI and upscale passes run between two scene passes and may change the GL state, so nothing
  // remembered from the last frame can be relied on.
  current_ = nullptr;
  applied_ = Applied{};
  if (!frame.view) return;
  shadows_ = frame.shadowed && frame.shadow.mapSize > 0;
  if (shadows_) {
    shadowMap_.Render(frame.shadow, meshes_);
    shadowDrawCalls_ = shadowMap_.drawCalls();
    // Rendering the shadow map needs its own framebuffer and viewport, so the caller's are put
    // back before the scene is drawn.
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, width, height);
    glActiveTexture(GL_TEXTURE0 + scene_units::kShadow);
    glBindTexture(GL_TEXTURE_2D, shadowMap_.texture());
  }
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glCullFace(GL_BACK);
  // Opaque first: the crops (they cover most of the ground, so the ground's
  // pixels under them are never shaded), then meshes in order, then the sky
  // where nothing was drawn, then the blended meshes back to front and
  // blended batches last.
  size_t firstBlended = 0;
  // Splits the list at the first transparent draw. The draws must arrive sorted with opaque ones
  // in front, since any opaque draw after that point would come after the sky.
  while (firstBlended < frame.draws.size() && !Transparent(frame.draws[firstBlended].state))
    ++firstBlended;
  for (const ParticleBatch& b : frame.particles)
    if (!Transparent(b.state)) DrawBatch(b, frame);
  for (size_t i = 0; i < firstBlended; ++i) DrawMesh(frame.draws[i], frame);
  DrawSky(frame);
  for (size_t i = firstBlended; i < frame.draws.size(); ++i) DrawMesh(frame.draws[i], frame);
  for (const ParticleBatch& b : frame.particles)
    if (Transparent(b.state)) DrawBatch(b, frame);
  // Leaves no vertex array bound, so a later element buffer binding cannot alter one of ours. The
  // depth mask, blending and culling go back to fixed values for the passes that follow.
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  glActiveTexture(GL_TEXTURE0);
  // Walking the caches every frame would be wasted work, so once in 60 frames is enough. Frames
  // without a view return earlier and do not sweep.
  if (frame_ % 60 == 0) {
    meshes_.Sweep();
    plants_.Sweep();
    SweepBatches();
  }
}

// One list serves all programs: a uniform that a program lacks has location -1, which GL ignores.
// Expects `p` to be current and the frame to have a view.
void GlScenePass::SetFrameUniforms(GlProgram& p, const RenderFrame& frame) {
  const SceneEnvironment& env = frame.environment;
  const RenderView& view = *frame.view;
  glUniformMatrix4fv(p.Uniform("uViewProjection"), 1, GL_FALSE,
                     glm::value_ptr(view.viewProjection()));
  glUniformMatrix4fv(p.Uniform("uInverseViewProjection"), 1, GL_FALSE,
                     glm::value_ptr(glm::inverse(view.viewProjection())));
  glUniform3fv(p.Uniform("uEye"), 1, glm::value_ptr(view.position));
  glUniform3fv(p.Uniform("uAmbientSky"), 1, glm::value_ptr(env.ambientSky));
  glUniform3fv(p.Uniform("uAmbientGround"), 1, glm::value_ptr(env.ambientGround));
  glUniform3fv(p.Uniform("uFogColor"), 1, glm::value_ptr(shading::ToLinear(env.skyHorizon)));
  glUniform3fv(p.Uniform("uSkyZenith"), 1, glm::value_ptr(shading::ToLinear(env.skyZenith)));
  // The shader gets the reciprocal of the fog's length: fog from 20 to 60 sends 20 and 0.025. The
  // floor avoids dividing by zero when start and end coincide.
  float span = std::max(env.fogEnd - env.fogStart, 1e-3f);
  glUniform2f(p.Uniform("uFog"), env.fogStart, 1.0f / span);
  // The clock wraps every hour so the shaders' sines keep their precision.
  glUniform1f(p.Uniform("uTime"), static_cast<float>(std::fmod(frame.time, 3600.0)));
  glUniform3f(p.Uniform("uWind"), env.windDirection.x, env.windDirection.y, env.windStrength);
  glUniform1f(p.Uniform("uCutSeconds"), kCutSeconds);
  glUniform1i(p.Uniform("uDetail"), scene_units::kDetail);
  glUniform1i(p.Uniform("uRipples"), scene_units::kRipples);
  SetLights(p, frame);
  if (!shadows_) return;
  glUniform1i(p.Uniform("uShadowMap"), scene_units::kShadow);
  glUniformMatrix4fv(p.Uniform("uShadowMatrix"), 1, GL_FALSE,
                     glm::value_ptr(frame.shadow.viewProjection));
  // The offset is one and a half shadow texels: a texel size of 0.04 gives 0.06.
  glUniform1f(p.Uniform("uShadowOffset"), frame.shadow.texelSize * 1.5f);
  // The map size is above zero here, because Draw sets `shadows_` only then.
  float texel = 1.0f / static_cast<float>(frame.shadow.mapSize);
  glUniform2f(p.Uniform("uShadowTexel"), texel, texel);
}

void GlScenePass::SetLights(GlProgram& p, const RenderFrame& frame) {
  // Lights beyond kMaxLights are dropped from the end of the list, so the caller's order decides
  // which ones count.
  int count = static_cast<int>(std::min<size_t>(frame.lights.size(), kMaxLights));
  glUniform1i(p.Uniform("uLightCount"), count);
  Vec3 directions[kMaxLights], colors[kMaxLights];
  for (int i = 0; i < count; ++i) {
    directions[i] = frame.lights[static_cast<size_t>(i)].direction;
    colors[i] = frame.lights[static_cast<size_t>(i)].color;
  }
  if (count == 0) return;
  glUniform3fv(p.Uniform("uLightDirection[0]"), count, glm::value_ptr(directions[0]));
  glUniform3fv(p.Uniform("uLightColor[0]"), count, glm::value_ptr(colors[0]));
}

// Sends only what differs from `applied_`, except the colour and detail uniforms, which are set
// each time because they belong to the program and not to the shared state.
void GlScenePass::ApplyState(GlProgram& p, const DrawState& state) {
  int blend = state.blend ? 1 : 0;
  // Blend factors matter only while blending is on. Turning it on again always sets them, so
  // factors recorded while it was off cannot go stale.
  if (blend != applied_.blend ||
      (state.blend && (state.src != applied_.src || state.dst != applied_.dst))) {
    if (state.blend) {
      glEnable(GL_BLEND);
      // Alpha has its own factors so that coverage adds up whatever the colour blend is: 0.5 drawn
      // over 0.5 leaves 0.75.
      glBlendFuncSeparate(ToGl(state.src), ToGl(state.dst), GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
      glDisable(GL_BLEND);
    }
    applied_.blend = blend;
    applied_.src = state.src;
    applied_.dst = state.dst;
  }
  if (applied_.zWrite != (state.zWrite ? 1 : 0)) {
    glDepthMask(state.zWrite ? GL_TRUE : GL_FALSE);
    applied_.zWrite = state.zWrite ? 1 : 0;
  }
  // Only the colour channels are converted to linear; alpha is a coverage and passes through
  // unchanged.
  Vec4 color(shading::ToLinear(Vec3(state.color)), state.color.w);
  glUniform4fv(p.Uniform("uColor"), 1, glm::value_ptr(color));
  // Water takes no detail texture; DrawMesh binds its ripples instead.
  if (state.surface == Surface::Water) return;
  bool textured = state.surface != Surface::Plain;
  glUniform1f(p.Uniform("uDetailScale"), 1.0f / DetailTileSize(state.surface));
  glUniform1f(p.Uniform("uDetailStrength"), textured ? 1.0f : 0.0f);
  GLuint detail = textures_.detail(state.surface);
  if (detail != applied_.detail) {
    glActiveTexture(GL_TEXTURE0 + scene_units::kDetail);
    glBindTexture(GL_TEXTURE_2D, detail);
    applied_.detail = detail;
  }
}

// Normals use the inverse transpose so they stay perpendicular to surfaces under uneven scaling:
// stretching x by 2 halves a normal's x.
void GlScenePass::SetModel(GlProgram& p, const Mat4& model, float pieceScale, bool cull) {
  glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
  glUniformMatrix4fv(p.Uniform("uModel"), 1, GL_FALSE, glm::value_ptr(model));
  glUniformMatrix3fv(p.Uniform("uNormalMatrix"), 1, GL_FALSE, glm::value_ptr(normal));
  glUniform1f(p.Uniform("uPieceScale"), pieceScale);
  if (applied_.cull != (cull ? 1 : 0)) {
    if (cull)
      glEnable(GL_CULL_FACE);
    else
      glDisable(GL_CULL_FACE);
    applied_.cull = cull ? 1 : 0;
  }
  // The winding matters only while culling. Below, clockwise is the front for ordinary transforms,
  // and a scale of (-1, 1, 1), with determinant -1, switches it to counter-clockwise.
  if (!cull) return;
  // A mirroring transform turns the winding around; the front is still the outside.
  GLenum front = glm::determinant(glm::mat3(model)) < 0.0f ? GL_CCW : GL_CW;
  if (front != applied_.front) {
    glFrontFace(front);
    applied_.front = front;
  }
}

void GlScenePass::DrawMesh(const MeshDraw& draw, const RenderFrame& frame) {
  bool water = draw.state.surface == Surface::Water;
  bool soft = draw.state.surface == Surface::Soft;
  GlProgram* p =
      Use(water ? SceneProgram::Water : (soft ? SceneProgram::Soft : SceneProgram::Mesh), frame);
  if (!p) return;
  const SubMesh& sub = draw.mesh->submeshes()[static_cast<size_t>(draw.submesh)];
  // May upload, which leaves no vertex array bound, so it has to come before this draw binds its
  // own.
  const GlMesh& gl = meshes_.Get(draw.mesh);
  if (water) {
    glActiveTexture(GL_TEXTURE0 + scene_units::kRipples);
    glBindTexture(GL_TEXTURE_2D, textures_.ripples());
  }
  ApplyState(*p, draw.state);
  // A puff faces the eye whichever way its object turns: both sides are drawn.
  SetModel(*p, draw.model, 1.0f, !soft);
  glBindVertexArray(gl.vao);
  // The mesh's vertex array has no instance array enabled, so the shader reads this constant: a
  // single piece at the origin, marked as standing.
  glVertexAttrib4f(kInstance, 0.0f, 0.0f, 0.0f, ParticleBatch::kStanding);
  // The last argument is a byte offset into the index buffer: a submesh starting at index 300
  // begins at byte 1200.
  glDrawElements(
      GL_TRIANGLES, static_cast<GLsizei>(sub.indexCount), GL_UNSIGNED_INT,
      reinterpret_cast<const void*>(static_cast<uintptr_t>(sub.firstIndex) * sizeof(uint32_t)));
  ++drawCalls_;
}

// Brings the batch's vertex array and instance buffer up to date and leaves the array bound for
// the draw. Mesh pointers and instance data are tracked separately, so moving pieces does not set
// up the mesh again.
GlScenePass::Instanced& GlScenePass::Prepare(const ParticleBatch& batch) {
  Instanced& b = batches_[batch.key];
  bool plant = batch.plant != nullptr;
  // Uploads bind vertex arrays of their own: they come before this batch's.
  const GlPlantMesh* plantMesh = plant ? &plants_.Get(batch.plant) : nullptr;
  const GlMesh* mesh = plant ? nullptr : &meshes_.Get(batch.mesh);
  bool fresh = !b.vao;
  if (fresh) {
    glGenVertexArrays(1, &b.vao);
    glGenBuffers(1, &b.instances);
  }
  glBindVertexArray(b.vao);
  uint64_t meshId = plant ? batch.plant->id() : batch.mesh->id();
  uint64_t meshRevision = mesh ? mesh->revision : 0;
  if (plant) {
    if (fresh || b.meshId != meshId || !b.plant) GlPlantMeshes::Bind(*plantMesh);
  } else if (fresh || b.meshId != meshId || b.meshRevision != meshRevision || b.plant) {
    GlMeshCache::BindBuffers(*mesh);
  }
  if (fresh || b.meshId != meshId || b.meshRevision != meshRevision || b.plant != plant) {
    // An attribute pointer captures the array buffer bound at that moment, so the instance buffer
    // must be bound here; binding the mesh left its vertex buffer in place.
    glBindBuffer(GL_ARRAY_BUFFER, b.instances);
    glEnableVertexAttribArray(kInstance);
    glVertexAttribPointer(kInstance, 4, GL_FLOAT, GL_FALSE, sizeof(Vec4), nullptr);
    // Advances the attribute once per instance instead of once per vertex.
    glVertexAttribDivisor(kInstance, 1);
    b.meshId = meshId;
    b.meshRevision = meshRevision;
    b.plant = plant;
  }
  // Instances are sent again only when the revision or count differs, so whoever edits them in
  // place must raise the revision.
  if (fresh || b.revision != batch.revision || b.count != batch.instances->size()) {
    glBindBuffer(GL_ARRAY_BUFFER, b.instances);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.instances->size() * sizeof(Vec4)),
                 batch.instances->data(), GL_DYNAMIC_DRAW);
    b.revision = batch.revision;
    b.count = batch.instances->size();
    ++instanceUploads_;
  }
  b.lastFrame = frame_;
  return b;
}

void GlScenePass::DrawBatch(const ParticleBatch& batch, const RenderFrame& frame) {
  if (!batch.instances || batch.instances->empty()) return;
  bool plant = batch.plant != nullptr;
  // Exactly one kind of mesh is used, and a plant takes precedence. Empty geometry is skipped
  // before any GL object is made for it.
  if (plant ? batch.plant->indices.empty() : (!batch.mesh || batch.mesh->indices().empty())) return;
  GlProgram* p = Use(plant ? SceneProgram::Plant : SceneProgram::Mesh, frame);
  if (!p) return;
  Instanced& b = Prepare(batch);
  ApplyState(*p, batch.state);
  SetModel(*p, batch.model, batch.size, !plant);
  // The index type must match what each cache uploaded: 16-bit for plants, 32-bit for meshes. The
  // whole index list is drawn, with no split into submeshes.
  if (plant)
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(batch.plant->indices.size()),
                            GL_UNSIGNED_SHORT, nullptr, static_cast<GLsizei>(b.count));
  else
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(batch.mesh->indices().size()),
                            GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(b.count));
  ++drawCalls_;
  piecesDrawn_ += static_cast<int>(b.count);
}

// Draws three vertices without any buffers, since the empty vertex array supplies no attributes.
// Depth writes are off, so the blended draws that follow are still tested against the opaque scene
// alone.
void GlScenePass::DrawSky(const RenderFrame& frame) {
  GlProgram* p = Use(SceneProgram::Sky, frame);
  if (!p) return;
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
  // Records the state set directly above; without this, ApplyState and SetModel could skip a call
  // that the next draw needs.
  applied_.blend = 0;
  applied_.cull = 0;
  applied_.zWrite = 1;
  ++drawCalls_;
}

void GlScenePass::SweepBatches() {
  for (auto it = batches_.begin(); it != batches_.end();) {
    // With a sweep every 60 frames, a batch last drawn in frame 10 survives frame 120, at an age
    // of 110, and goes in frame 180.
    if (frame_ - it->second.lastFrame > kBatchLifetime) {
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.instances);
      it = batches_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine

// Draws the 3D part of a frame: first the sun's shadow map (when the frame
// has a ShadowView), then the opaque particle batches (plain pieces, or
// crop plants with their wind and cut state), lit meshes in the frame's
// order (opaque, then blended back to front) and the sky behind whatever is
// left. Each batch is one instanced draw whose instance buffer is uploaded
// only when its revision changes. Programs are built when first needed, so
// a frame without shadows never pays for the shadowed ones.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/render/GlMeshCache.h"
#include "engine/render/GlPlantMeshes.h"
#include "engine/render/GlProgram.h"
#include "engine/render/GlSceneShaders.h"
#include "engine/render/GlSceneTextures.h"
#include "engine/render/GlShadowMap.h"
#include "engine/render/RenderFrame.h"

namespace engine {

class GlScenePass {
 public:
  static constexpr int kMaxLights = 4;
  // How long a cut piece takes to sink into its stubble.
  static constexpr float kCutSeconds = 0.22f;

  GlScenePass() = default;
  ~GlScenePass();
  GlScenePass(const GlScenePass&) = delete;
  GlScenePass& operator=(const GlScenePass&) = delete;

  bool Init(std::string& error);
  // Draws into `target` (0: the window) over `width` x `height` pixels.
  void Draw(const RenderFrame& frame, GLuint target, int width, int height);

  int drawCalls() const { return drawCalls_; }
  int shadowDrawCalls() const { return shadowDrawCalls_; }
  int instanceUploads() const { return instanceUploads_; }
  int meshUploads() const { return meshes_.uploads() + plants_.uploads(); }
  int piecesDrawn() const { return piecesDrawn_; }

 private:
  struct Instanced {
    GLuint vao = 0;
    GLuint instances = 0;
    uint64_t meshId = 0;
    uint64_t meshRevision = 0;
    bool plant = false;
    uint64_t revision = 0;
    size_t count = 0;
    int64_t lastFrame = 0;
  };
  // What the GL state was last set to this frame, so a draw that needs
  // the same costs no call (software GL pays for every one).
  struct Applied {
    int blend = -1;
    BlendFactor src = BlendFactor::One, dst = BlendFactor::Zero;
    int zWrite = -1;
    int cull = -1;
    GLenum front = 0;
    GLuint detail = ~0u;
  };
  struct Slot {
    GlProgram program;
    bool built = false;
    bool failed = false;
    int64_t framed = -1;  // the frame its per-frame uniforms were last set for
  };

  GlProgram* Use(SceneProgram kind, const RenderFrame& frame);
  void SetFrameUniforms(GlProgram& program, const RenderFrame& frame);
  void SetLights(GlProgram& program, const RenderFrame& frame);
  void ApplyState(GlProgram& program, const DrawState& state);
  void SetModel(GlProgram& program, const Mat4& model, float pieceScale, bool cull);
  void DrawMesh(const MeshDraw& draw, const RenderFrame& frame);
  void DrawBatch(const ParticleBatch& batch, const RenderFrame& frame);
  void DrawSky(const RenderFrame& frame);
  Instanced& Prepare(const ParticleBatch& batch);
  void SweepBatches();

  std::array<Slot, 7 * 2> slots_;
  bool shadows_ = false;  // this frame draws with the shadow map
  GlMeshCache meshes_;
  GlPlantMeshes plants_;
  GlSceneTextures textures_;
  GlShadowMap shadowMap_;
  GLuint emptyVao_ = 0;
  GlProgram* current_ = nullptr;
  Applied applied_;
  std::unordered_map<uint64_t, Instanced> batches_;
  int64_t frame_ = 0;
  int drawCalls_ = 0;
  int shadowDrawCalls_ = 0;
  int instanceUploads_ = 0;
  int piecesDrawn_ = 0;
};

}  // namespace engine

// Draws the 3D part of a frame: lit meshes in the frame's order (opaque, then
// blended back to front) and particle batches, each batch one instanced draw
// whose position buffer is uploaded only when its revision changes.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/render/GlMeshCache.h"
#include "engine/render/GlProgram.h"
#include "engine/render/RenderFrame.h"

namespace engine {

class GlScenePass {
 public:
  static constexpr GLuint kOffset = 2;  // per-piece position attribute
  static constexpr int kMaxLights = 4;

  GlScenePass() = default;
  ~GlScenePass();
  GlScenePass(const GlScenePass&) = delete;
  GlScenePass& operator=(const GlScenePass&) = delete;

  bool Init(std::string& error);
  void Draw(const RenderFrame& frame);

  int drawCalls() const { return drawCalls_; }
  int instanceUploads() const { return instanceUploads_; }
  int meshUploads() const { return meshes_.uploads(); }

 private:
  struct Instanced {
    GLuint vao = 0;
    GLuint offsets = 0;
    uint64_t meshId = 0;
    uint64_t meshRevision = 0;
    uint64_t revision = 0;
    size_t count = 0;
    int64_t lastFrame = 0;
  };

  void SetFrameUniforms(const RenderFrame& frame);
  void ApplyState(const DrawState& state);
  void SetModel(const Mat4& model, float pieceScale);
  void DrawMesh(const MeshDraw& draw);
  void DrawBatch(const ParticleBatch& batch);
  Instanced& Prepare(const ParticleBatch& batch);
  void SweepBatches();

  GlProgram program_;
  GlMeshCache meshes_;
  std::unordered_map<uint64_t, Instanced> batches_;
  int64_t frame_ = 0;
  int drawCalls_ = 0;
  int instanceUploads_ = 0;
};

}  // namespace engine

// Everything one frame draws, gathered from the World by the RenderSystem and
// handed to a RenderBackend: the view, lights and scene environment, the mesh
// draws in the view in drawing order, the shadow casters seen from the sun,
// instanced particle batches and the UI on top. It holds no GL state, so
// tests read it directly.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/PlantMesh.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderView.h"
#include "engine/render/UiDrawList.h"

namespace engine {

struct DirectionalLight {
  Vec3 direction{0.0f, -1.0f, 0.0f};  // the way the light travels, unit length
  Vec3 color{1.0f};                   // colour times intensity
};

// The parts of a Material a draw needs.
struct DrawState {
  Vec4 color{1.0f};
  bool blend = false;
  BlendFactor src = BlendFactor::One;
  BlendFactor dst = BlendFactor::Zero;
  bool zWrite = true;
  int queue = Material::kGeometryQueue;
  Surface surface = Surface::Plain;

  static DrawState From(const Material& material);
};

struct MeshDraw {
  std::shared_ptr<const Mesh> mesh;
  int submesh = 0;
  Mat4 model{1.0f};
  DrawState state;
  float depth = 0.0f;  // of the bounds' centre along the view direction
};

// One particle system: one mesh drawn once per piece at positions in the
// system's local space. Instances hold (x, y, z, cut): cut is below zero for
// a standing piece, else the frame time it was cut at. Plant batches hold
// every piece, cut ones too, and draw `plant` (its stubble where cut); plain
// batches hold the standing pieces only and draw `mesh`. `revision` changes
// whenever the instances change, so the backend re-uploads only then.
struct ParticleBatch {
  uint64_t key = 0;  // stable per system while it lives
  uint64_t revision = 0;
  std::shared_ptr<const Mesh> mesh;
  std::shared_ptr<const PlantMesh> plant;
  std::shared_ptr<const PlantMesh> farPlant;     // drawn instead when the patch is far off
  const std::vector<Vec4>* instances = nullptr;  // valid while the frame is drawn
  size_t standing = 0;                           // instances not cut
  Mat4 model{1.0f};
  float size = 1.0f;  // scale of the plain mesh per piece
  DrawState state;
  Bounds bounds;  // world box of every instance's mesh; empty: not known

  static constexpr float kStanding = -1.0f;
};

// The sun's orthographic view for the shadow map, fitted around what the eye
// sees up to the shadow distance and moved in whole texels only, so shadow
// edges stay put while the camera follows. Casters are the opaque draws
// inside it (seen or not).
struct ShadowView {
  Mat4 viewProjection{1.0f};  // world to the map's clip space
  Vec3 direction{0.0f, -1.0f, 0.0f};
  float texelSize = 0.0f;  // world units per texel
  int mapSize = 0;
  std::vector<MeshDraw> casters;
};

struct RenderFrame {
  Vec2 screen{540.0f, 960.0f};  // framebuffer pixels
  Vec4 clearColor{0.0f, 0.0f, 0.0f, 1.0f};
  std::optional<RenderView> view;  // none: only the UI is drawn
  double time = 0.0;               // seconds, for the wind, the water and cuts
  SceneEnvironment environment;
  std::vector<DirectionalLight> lights;
  bool shadowed = false;  // false: nothing casts shadows and `shadow` is unused
  ShadowView shadow;
  float renderScale = 1.0f;  // of `screen`, for the 3D view only
  // Opaque draws by queue then front to back, then transparent ones by queue
  // then back to front: the backend draws them in this order.
  std::vector<MeshDraw> draws;
  std::vector<ParticleBatch> particles;
  UiDrawList ui;

  void Clear();
  // Puts `draws` into drawing order (see above).
  void SortDraws();
  // Instances in the particle batches.
  size_t PieceCount() const;
};

}  // namespace engine

// Everything one frame draws, gathered from the World by the RenderSystem and
// handed to a RenderBackend: the view, lights, mesh draws in drawing order,
// instanced particle batches and the UI on top. It holds no GL state, so
// tests read it directly.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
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

  static DrawState From(const Material& material);
};

struct MeshDraw {
  std::shared_ptr<const Mesh> mesh;
  int submesh = 0;
  Mat4 model{1.0f};
  DrawState state;
  float depth = 0.0f;  // of the bounds' centre along the view direction
};

// One particle system: the same mesh drawn once per live piece at positions
// in the system's local space. `revision` changes whenever the set of live
// pieces changes, so the backend re-uploads positions only then.
struct ParticleBatch {
  uint64_t key = 0;  // stable per system while it lives
  uint64_t revision = 0;
  std::shared_ptr<const Mesh> mesh;
  const std::vector<Vec3>* positions = nullptr;  // valid while the frame is drawn
  Mat4 model{1.0f};
  float size = 1.0f;  // scale of the mesh per piece
  DrawState state;
};

struct RenderFrame {
  Vec2 screen{540.0f, 960.0f};  // framebuffer pixels
  Vec4 clearColor{0.0f, 0.0f, 0.0f, 1.0f};
  std::optional<RenderView> view;  // none: only the UI is drawn
  Vec3 ambient{0.0f};
  std::vector<DirectionalLight> lights;
  // Opaque draws by queue then front to back, then transparent ones by queue
  // then back to front: the backend draws them in this order.
  std::vector<MeshDraw> draws;
  std::vector<ParticleBatch> particles;
  UiDrawList ui;

  void Clear();
  // Puts `draws` into drawing order (see above).
  void SortDraws();
};

}  // namespace engine

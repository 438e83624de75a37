// Meshes made in code: the primitive shapes the game's models are built
// from, and a way to compose several shapes into one model.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/Mesh.h"

namespace engine {

// Centred on the origin.
std::shared_ptr<Mesh> MakeBox(const Vec3& size = Vec3(1.0f));
// Upright along Y, centred on the origin, with flat caps.
std::shared_ptr<Mesh> MakeCylinder(float radius = 0.5f, float height = 1.0f, int segments = 16);
std::shared_ptr<Mesh> MakeSphere(float radius = 0.5f, int rings = 12, int segments = 16);
// On the XZ plane facing +Y, centred on the origin.
std::shared_ptr<Mesh> MakePlane(const Vec2& size = Vec2(10.0f), int subdivisions = 1);

// One piece of a composed model: a mesh placed by `transform`, its triangles
// going into sub-mesh `submesh` of the result (so one material per slot).
struct MeshPart {
  std::shared_ptr<const Mesh> mesh;
  Mat4 transform{1.0f};
  int submesh = 0;
};

// Parts in the same slot are merged; slots are numbered 0..max(submesh).
std::shared_ptr<Mesh> CombineMeshes(const std::vector<MeshPart>& parts);

}  // namespace engine

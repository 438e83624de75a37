/*
 * Hands out one plane mesh shared by all callers and a new alpha-blended soft material on each
 * call.
 */
#include "engine/render/SoftPuff.h"

#include "engine/render/Material.h"
#include "engine/render/MeshBuilders.h"

namespace engine {

std::shared_ptr<const Mesh> SoftPuffMesh() {
  // Built on the first call and kept until the program ends.
  static const std::shared_ptr<const Mesh> mesh = MakePlane(Vec2(1.0f));
  return mesh;
}

std::shared_ptr<Material> MakeSoftMaterial(const std::string& name, const Vec4& color) {
  auto material = std::make_shared<Material>(name, color);
  material->SetSurface(Surface::Soft);
  material->SetBlendMode(BlendMode::AlphaBlend);
  return material;
}

}  // namespace engine

/*
 * Registers the renderer with its world's RenderSystem while it is enabled, and keeps two parallel
 * lists, the materials and whether this renderer owns each one, which must stay the same length.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"

namespace engine {

MeshRenderer::MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material)
    : mesh_(std::move(mesh)) {
  if (material) SetSharedMaterial(std::move(material));
}

void MeshRenderer::OnEnable() { world().system<RenderSystem>().Register(*this); }

void MeshRenderer::OnDisable() {
  if (auto* system = world().findSystem<RenderSystem>()) system->Unregister(*this);
}

void MeshRenderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
  materials_ = std::move(materials);
  // The whole new list counts as shared, even a copy this renderer made earlier, so the next
  // material() call copies it again.
  ownsMaterial_.assign(materials_.size(), false);
}

Material& MeshRenderer::material(size_t index) {
  if (materials_.empty()) {
    materials_.push_back(std::make_shared<Material>());
    ownsMaterial_.push_back(true);
  }
  // An index past the end picks the last material, as materialFor does: with 2 materials, index 5
  // edits number 1.
  if (index >= materials_.size()) index = materials_.size() - 1;
  if (!ownsMaterial_[index]) {
    auto copy = std::make_shared<Material>(*materials_[index]);
    copy->SetName(copy->name() + " (Instance)");
    materials_[index] = std::move(copy);
    ownsMaterial_[index] = true;
  }
  return *materials_[index];
}

const Material* MeshRenderer::materialFor(size_t submesh) const {
  if (materials_.empty()) return nullptr;
  return materials_[submesh < materials_.size() ? submesh : materials_.size() - 1].get();
}

}  // namespace engine

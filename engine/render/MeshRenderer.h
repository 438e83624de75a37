// Draws a Mesh at its object's transform, one material per sub-mesh (the last
// material serves any sub-mesh past the end of the list). Materials are shared
// between renderers until one asks for its own copy with material().
#pragma once

#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MotionRecord.h"
#include "engine/scene/Component.h"

namespace engine {

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material);

  void OnEnable() override;
  void OnDisable() override;

  const std::shared_ptr<const Mesh>& mesh() const { return mesh_; }
  void SetMesh(std::shared_ptr<const Mesh> mesh) { mesh_ = std::move(mesh); }

  const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
  Material* sharedMaterial() const {
    return materials_.empty() ? nullptr : materials_.front().get();
  }
  void SetSharedMaterial(std::shared_ptr<Material> material) {
    SetSharedMaterials({std::move(material)});
  }
  // This renderer's own copy of material `index`, made on first use, so that
  // changing it leaves the other renderers of the shared material alone.
  Material& material(size_t index = 0);
  // The material sub-mesh `submesh` is drawn with, or null.
  const Material* materialFor(size_t submesh) const;

  // Hidden renderers stay registered and keep their materials.
  bool visible() const { return visible_; }
  void SetVisible(bool visible) { visible_ = visible; }

  MotionRecord& motion() { return motion_; }

 private:
  std::shared_ptr<const Mesh> mesh_;
  std::vector<std::shared_ptr<Material>> materials_;
  std::vector<bool> ownsMaterial_;
  bool visible_ = true;
  MotionRecord motion_;
};

}  // namespace engine

/*
 * Changes the water's look by giving the mesh renderer found in Start one of two shared materials;
 * with no renderer or no material the present look stays.
 */
#include "game/visual/WaterController.h"

#include "engine/scene/GameObject.h"

namespace game {

void WaterController::Start() {
  if (auto* renderer = gameObject().GetComponent<engine::MeshRenderer>())
    renderer_ = renderer->handleAs<engine::MeshRenderer>();
}

void WaterController::Assign(const std::shared_ptr<engine::Material>& material) {
  engine::MeshRenderer* renderer = renderer_.get();
  if (renderer && material) renderer->SetSharedMaterial(material);
}

void WaterController::LightenWaterTexture() { Assign(waterTextureLight); }

void WaterController::DarkenWaterTexture() { Assign(waterTextureDark); }

}  // namespace game

// The water around the islands: darker while the level map is up, lighter
// in play.
#pragma once

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace game {

class WaterController : public engine::Component {
 public:
  void Start() override;

  void LightenWaterTexture();
  void DarkenWaterTexture();

  std::shared_ptr<engine::Material> waterTextureDark;
  std::shared_ptr<engine::Material> waterTextureLight;

 private:
  void Assign(const std::shared_ptr<engine::Material>& material);
  engine::Handle<engine::MeshRenderer> renderer_;
};

}  // namespace game

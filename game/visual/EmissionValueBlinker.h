// Makes every material of its renderer glow up and down between two
// emission colours while switched on; switched off it settles on the normal
// glow.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace game {

class EmissionValueBlinker : public engine::Component {
 public:
  void Start() override;
  void Update() override;

  void ToggleBlinking(bool toggle);
  void StartBlinking() { shouldStart = true; }
  void StopBlinking();

  float speed = 2.0f;
  engine::Vec4 minValue{0.0f};
  engine::Vec4 maxValue{1.0f};
  engine::Vec4 normalValue{0.0f};
  // Given by the scene only; when absent StopBlinking leaves the glow as it is.
  std::vector<std::shared_ptr<engine::Material>> newCloneMaterials;

  bool shouldStart = false;
  double startTime = 0.0;

 private:
  void SetAll(const engine::Vec4& emission);

  // The renderer's own material instances, with the colour each had before it glowed.
  engine::Handle<engine::MeshRenderer> renderer_;
  std::vector<engine::Vec4> baseColors_;
  size_t materialCount_ = 0;
};

}  // namespace game

// Blinks one material of its renderer between its own colour and a blink
// colour; the material is the first whose name contains `material`'s name.
#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace game {

class MaterialColorBlinker : public engine::Component {
 public:
  void Awake() override;
  void Start() override;
  void Update() override;

  void SetBlinkingColor(const engine::Vec4& color);
  void StartBlinking();
  void StopBlinking();

  bool allowBlinking = true;
  engine::Vec4 blinkindColor{1.0f};
  float blinkTime = 1.0f;
  std::shared_ptr<const engine::Material> material;

  engine::Vec4 originalColor{1.0f};
  float timer = 0.0f;
  float blinkSpeed = 1.0f;
  bool isBlinking = false;

  // The renderer's own instance that blinks, or none.
  engine::Material* copiedMaterial() const;

 private:
  void Apply(const engine::Vec4& color);
  // Without its material the blinker stays still instead of touching another one.
  void FindMaterial();

  engine::Handle<engine::MeshRenderer> renderer_;
  size_t index_ = 0;
  bool found_ = false;
};

}  // namespace game

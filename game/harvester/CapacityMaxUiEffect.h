// The HUD's capacity bar throbs while the cart is full: its x and y scale
// swing between its own scale and kThrobScale as long as the bar reads full.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Image;
}

namespace game {

class UIManager;

class CapacityMaxUiEffect : public engine::Component {
 public:
  static constexpr float kThrobScale = 0.83f;

  void Start() override;
  void OnDestroy() override;
  void FixedUpdate() override;

  void ShowFullCapacityVisuals(bool toggle);
  void RemoveFullCapacity();

  float speed = 1.5f;
  engine::Handle<engine::Image> capSlider;
  engine::Vec3 initialScale{1.0f};
  bool shouldStart = false;

  // Handed over when the scene is wired (game/world/SceneWiring.cpp).
  engine::Handle<UIManager> uiManager;

 private:
  engine::Handle<UIManager> hud_;
};

}  // namespace game

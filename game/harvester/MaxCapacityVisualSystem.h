// The full-cart glow: a second after the HUD reports a full bar, every item
// on the cart glows and the HUD's bar throbs, until the cart is emptied, the
// infinite-capacity power-up starts or the capacity grows.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Connection.h"
#include "engine/scene/Object.h"

namespace game {

class PlayerController;
class PickableCapacityVisual;
class UIManager;

class MaxCapacityVisualSystem : public engine::Component {
 public:
  static constexpr float kApplyDelay = 1.0f;

  void Start() override;
  void OnDestroy() override;

  void ShowFullCapacityVisuals();
  void ApplyFullCap();
  void RemoveFullCapacity();
  // A capacity raise that leaves the cart short of full clears the effect.
  // The raise that fills it is left alone: the HUD reports the full cart
  // from inside that same raise, and clearing then would cancel the glow
  // it has just asked for.
  void RemoveFullCapacityOnFill(float fill);

  // How each cart item glows; given to items that come without one.
  PickableCapacityVisual* VisualOf(engine::GameObject& item);
  float glowSpeed = 2.0f;
  engine::Vec4 glowMin{0.0f, 0.0f, 0.0f, 1.0f};
  engine::Vec4 glowMax{0.45f, 0.4f, 0.1f, 1.0f};
  engine::Vec4 glowNormal{0.0f, 0.0f, 0.0f, 1.0f};

  // Handed over when the scene is wired (game/world/SceneWiring.cpp).
  engine::Handle<UIManager> uiManager;

 private:
  // Full, and not being sold: a sale empties the cart item by item.
  bool CartStillFull() const;
  void Subscribe(bool on);

  engine::Handle<PlayerController> player_;
  engine::Handle<UIManager> hud_;
  bool subscribed_ = false;
  engine::Connections subscriptions_;  // ended by Subscribe(false)
};

}  // namespace game

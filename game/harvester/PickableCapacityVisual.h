// The glow of an item on the cart while the cart is full: its own copy of
// its material pulses its emission between two colours.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

namespace game {

class PickableCapacityVisual : public engine::Component {
 public:
  void Start() override;
  void FixedUpdate() override;

  void StartPingPongMaxCapacityVisuals() { shouldStart = true; }
  void StopMaxCapacityVisuals();
  // The emission colour shown now (normalValue before any glow).
  engine::Vec4 CurrentEmission() const;

  engine::Handle<engine::MeshRenderer> meshRenderer;  // found on the item when unset
  float speed = 2.0f;
  engine::Vec4 minValue{0.0f, 0.0f, 0.0f, 1.0f};
  engine::Vec4 maxValue{0.45f, 0.4f, 0.1f, 1.0f};
  engine::Vec4 normalValue{0.0f, 0.0f, 0.0f, 1.0f};
  bool shouldStart = false;

 private:
  engine::Material* Clone();
  void Apply(const engine::Vec4& emission);

  engine::Vec4 baseColor_{1.0f};
  bool cloned_ = false;
};

}  // namespace game

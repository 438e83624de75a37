// A field gem's life: the gem turns about its axis, its glow column
// breathes in height and its rays fade in and out, endlessly.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace game::PowerUps {

class GemsVfx : public engine::Component {
 public:
  void Start() override;
  void Update() override;

  float speedRotation = 90.0f;  // degrees per second
  engine::Vec3 axis{0.0f, 1.0f, 0.0f};
  engine::Handle<engine::GameObject> gem;
  engine::Handle<engine::GameObject> rays;
  engine::Handle<engine::GameObject> parentVfx;
};

}  // namespace game::PowerUps

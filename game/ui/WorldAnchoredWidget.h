// Keeps a screen widget over a point of the 3D scene: each frame, after the
// camera has moved, the widget goes to the screen point of its target (plus
// a world offset). Labels and markers that belong to a scene object (a
// factory's stock count, its title) use it, since the canvas draws only on
// the screen.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace game {

class WorldAnchoredWidget : public engine::Component {
 public:
  void LateUpdate() override;
  // Places the widget now, as LateUpdate would.
  void Follow();

  engine::Handle<engine::GameObject> target;
  engine::Vec3 worldOffset{0.0f};

 private:
  bool warned_ = false;
};

}  // namespace game

// Notices the harvester in a factory's area: each frame a short box cast
// from the centre of the area's collider against the harvester's layer
// opens the factory's info panel on arrival and closes it on leaving.
#pragma once

#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Object.h"

namespace game {

class FactoryController;
class GameManager;

class FactoryAreaDetection : public engine::Component {
 public:
  static inline const engine::Vec3 kHalfExtents{1.0f, 5.0f, 1.0f};
  static constexpr float kCastDistance = 0.1f;

  void Update() override;

  // Whether the harvester was in the area at the last check.
  bool harvesterInside() const { return shown_; }

  engine::Handle<engine::Collider> area;
  engine::LayerMask layerMask = 0;
  engine::Handle<FactoryController> factory;
  engine::Handle<GameManager> gameManager;

 private:
  bool HarvesterHit() const;
  bool shown_ = false;
  bool warned_ = false;
};

}  // namespace game

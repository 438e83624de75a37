// Lets the player tap a 3D object: a press that is not over the interface
// casts a ray from the camera through the pointer, and a hit on this
// object's own collider raises OnClicked.
#pragma once

#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Object.h"

namespace game {

class Clickable : public engine::Component {
 public:
  static constexpr float kMaxDistance = 100.0f;

  void Start() override;
  void Update() override;

  engine::LayerMask layerToDetect = engine::kAllLayers;
  engine::Event<> OnClicked;
  // The main camera, set by the scene builder.
  engine::Handle<engine::Camera> camera;

 private:
  bool HitsThisObject() const;
};

}  // namespace game

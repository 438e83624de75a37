// Scrolls the surface texture of one of its renderer's materials (tracks,
// belts) while the harvester is being driven: the steering's drag start and
// end switch it, while the component is active.
#pragma once

#include <cstddef>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace game {

class JoystickMovement;

class AnimateTextureOffset : public engine::Component {
 public:
  void Start() override;
  void OnEnable() override { ListenToDrags(true); }
  void OnDisable() override { ListenToDrags(false); }
  void OnDestroy() override { ListenToDrags(false); }
  void Update() override;

  void DragStart() { isMoving = true; }
  void DragEnd() { isMoving = false; }

  float scrollSpeed = 0.5f;
  size_t materialIndex = 0;
  engine::Handle<JoystickMovement> joystickMovement;
  bool isMoving = false;

 private:
  void ListenToDrags(bool on);
  engine::Handle<engine::MeshRenderer> renderer_;
  bool listening_ = false;
  bool reported_ = false;
};

}  // namespace game

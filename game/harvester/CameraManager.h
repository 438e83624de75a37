// Flies the main camera to fixed viewpoints (shops, factories) over one
// second and reports the arrival. Callers stop the follow camera first, or
// its follow step would pull the camera back.
#pragma once

#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/model/CameraSetupData.h"

namespace game {

class CameraManager : public engine::Component {
 public:
  static constexpr float kSetupSeconds = 1.0f;
  static inline CameraManager* instance = nullptr;

  void Awake() override;
  void OnDestroy() override;

  void SetupCamera(const CameraSetupData& setup);
  const CameraSetupData& currentSetup() const { return setup_; }

  engine::Handle<engine::Camera> camera;

 private:
  void ChangeFieldOfView(engine::Camera& cam, float to);
  CameraSetupData setup_;
};

}  // namespace game

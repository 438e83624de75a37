// The camera's flights to fixed viewpoints.
#include "game/harvester/CameraManager.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SingleInstance.h"
#include "engine/time/Tween.h"

namespace game {

void CameraManager::Awake() {
  engine::ClaimInstance(instance, this);
  // A camera that is already wired wins; the one on this object is the fallback.
  if (!camera) camera = gameObject().GetComponent<engine::Camera>();
}

void CameraManager::OnDestroy() { engine::ReleaseInstance(instance, this); }

void CameraManager::SetupCamera(const CameraSetupData& setup) {
  // Stored before the camera check, so currentSetup() tells the last request, not an arrival.
  setup_ = setup;
  engine::Camera* cam = camera.get();
  if (!cam) return;
  engine::GameObject* go = &cam->gameObject();
  engine::Handle<CameraManager> self = handleAs<CameraManager>();
  // Move alone reports the arrival. The callbacks are copied into it, so a later SetupCamera that
  // overwrites setup_ leaves this flight's list as it was.
  engine::Tween::Move(go, setup.position, kSetupSeconds)
      .ease(engine::Ease::InOutQuad)
      .onComplete([self, done = setup.onPositionCompleteEvent] {
        if (!self) return;
        for (const auto& call : done)
          if (call) call();
      });
  engine::Tween::Rotate(go, setup.eulerAngles, kSetupSeconds).ease(engine::Ease::InOutQuad);
  ChangeFieldOfView(*cam, setup.FOV);
}

void CameraManager::ChangeFieldOfView(engine::Camera& cam, float to) {
  engine::Handle<engine::Camera> target = cam.handleAs<engine::Camera>();
  // Same duration and easing as the move and the turn, so all three finish together. It starts
  // from the field of view at this moment.
  engine::Tween::Of(world())
      .Value(cam.gameObject().handle(), cam.fieldOfView(), to, kSetupSeconds,
             [target](float fov) {
               if (engine::Camera* c = target.get()) c->SetFieldOfView(fov);
             })
      .ease(engine::Ease::InOutQuad);
}

}  // namespace game

// The camera's follow step and its zoom changes.
#include "game/harvester/FollowCamera.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SingleInstance.h"
#include "engine/scene/World.h"
#include "game/core/GameManager.h"
#include "game/harvester/CameraFraming.h"

namespace game {

// The game manager is created first in the scene, so it exists by now; the
// subscription must come before its Start spawns the first level.
void FollowCamera::Awake() { engine::ClaimInstance(instance, this); }

void FollowCamera::OnDestroy() { engine::ReleaseInstance(instance, this); }

void FollowCamera::OnEnable() {
  GameManager* gm = gameManager.get();
  if (!gm || subscribed_) return;
  subscriptions_ += gm->OnLevelStarted.Connect(this, &FollowCamera::SetInitialCameraZoomLevel);
  subscriptions_ += gm->OnBonusLevelStarted.Connect(this, &FollowCamera::OnLevelStarted);
  subscribed_ = true;
}

void FollowCamera::OnDisable() {
  subscriptions_.Clear();
  subscribed_ = false;
}

void FollowCamera::LateUpdate() {
  engine::GameObject* target = lookAt.get();
  if (!startFollowing || !target) return;
  float t = world().time().deltaTime() * followSpeed;
  // The screen's shape decides how far back the view must be (CameraFraming.h).
  const auto* lens = gameObject().GetComponent<engine::Camera>();
  float framing = lens ? camera_framing::OffsetScale(lens->aspect()) : 1.0f;
  engine::Vec3 goal = target->transform().position() + offset * framing;
  transform().SetPosition(engine::Lerp(transform().position(), goal, t));
  transform().SetEulerAngles(rotation);
}

void FollowCamera::SetInitialCameraZoomLevel() {
  GameManager* gm = gameManager.get();
  if (gm && gm->Level() != 0) {
    offset = LevelStartZoomOutOffset;
    zoomState = ZoomState::UltraZoomedOut;
  } else {
    offset = zoomInOffset;
    zoomState = ZoomState::ZoomedIn;
  }
  rotation = LevelStartRotation;
}

void FollowCamera::FocusHarvesterInLevel() {
  Invoke(
      "OnLevelStarted", [this] { OnLevelStarted(); }, kFocusDelaySeconds);
}

void FollowCamera::OnLevelStarted() {
  rotation = NormalRotation;
  startFollowing = true;
  ZoomOut();
}

void FollowCamera::ZoomIn() {
  // A bonus field is played against the clock: the view takes in more of it.
  GameManager* gm = gameManager.get();
  bool bonus = gm && gm->IsBonusLevel();
  ZoomTo(ZoomState::ZoomedIn, bonus ? bonusZoomInOffset : zoomInOffset);
}

void FollowCamera::ZoomOut() { ZoomTo(ZoomState::ZoomedOut, zoomOutOffset); }

void FollowCamera::FactoriesZoomOut() { ZoomTo(ZoomState::UltraZoomedOut, factoriesZoomOutOffset); }

void FollowCamera::ZoomTo(ZoomState state, const engine::Vec3& target) {
  if (zoomState == state) return;
  zoomState = state;
  // Earlier glides keep running; the latest one writes last each frame.
  StartTask(ZoomChangeEffect(offset, target, kZoomSeconds));
}

engine::Task FollowCamera::ZoomChangeEffect(engine::Vec3 initial, engine::Vec3 final,
                                            float duration) {
  float t = 0.0f;
  while (t < 1.0f) {
    t = duration > 0.0f ? t + world().time().deltaTime() / duration : 1.0f;
    offset = engine::Lerp(initial, final, t);
    co_await engine::NextFrame();
  }
}

}  // namespace game

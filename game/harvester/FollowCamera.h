// Keeps the camera behind the harvester at one of three zoom distances,
// changed by zone and at level start, with a one-second glide between them.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Connection.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/time/Task.h"

namespace game {

class GameManager;

class FollowCamera : public engine::Component {
 public:
  enum class ZoomState { ZoomedIn = 0, ZoomedOut = 1, UltraZoomedOut = 2 };
  static constexpr float kZoomSeconds = 1.0f;
  static constexpr float kFocusDelaySeconds = 1.0f;
  // The scene's one follow camera, for the shops and panels that pause it.
  static inline FollowCamera* instance = nullptr;

  void Awake() override;
  void OnDestroy() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  void StartFollowing() { startFollowing = true; }
  void StopFollowing() { startFollowing = false; }
  void SetInitialCameraZoomLevel();
  void FocusHarvesterInLevel();
  void OnLevelStarted();
  void ZoomIn();
  void ZoomOut();
  void FactoriesZoomOut();
  engine::Task ZoomChangeEffect(engine::Vec3 initial, engine::Vec3 final, float duration);

  engine::Handle<engine::GameObject> lookAt;
  engine::Vec3 zoomInOffset{0.0f, 10.1f, -13.1f};
  // In the field of a bonus level.
  engine::Vec3 bonusZoomInOffset{0.0f, 10.1f, -13.1f};
  engine::Vec3 zoomOutOffset{0.0f, 10.1f, -13.1f};
  engine::Vec3 factoriesZoomOutOffset{0.0f, 10.1f, -13.1f};
  engine::Vec3 LevelStartZoomOutOffset{0.0f, 35.0f, -45.1f};
  engine::Vec3 rotation{35.0f, 0.0f, 0.0f};
  engine::Vec3 LevelStartRotation{35.0f, 0.0f, 0.0f};
  engine::Vec3 NormalRotation{35.0f, 0.0f, 0.0f};
  float followSpeed = 10.0f;
  engine::Vec3 offset{0.0f};
  ZoomState zoomState = ZoomState::ZoomedIn;
  bool startFollowing = true;

  // Handed over when the scene is wired (game/world/SceneWiring.cpp).
  engine::Handle<GameManager> gameManager;

 private:
  void ZoomTo(ZoomState state, const engine::Vec3& target);
  bool subscribed_ = false;
  engine::Connections subscriptions_;  // ended when disabled
};

}  // namespace game

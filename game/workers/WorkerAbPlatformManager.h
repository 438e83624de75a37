// The introductory worker: on the third level (index 2), with the worker
// system on, a free worker stands in the field for the worker tutorial; when
// the tutorial ends the first field worker takes its place, and it leaves the
// field again when that level is won. With the system off every
// worker-related object is switched off.
#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class GameObject;
}

namespace game {
class GameManager;
class UIManager;
}  // namespace game

namespace game::Worker_AI {

class WorkerAbPlatformManager : public engine::Component {
 public:
  static constexpr int kTutorialLevel = 2;
  static constexpr float kSwitchOffDelay = 1.0f;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  void OnLevelStarted();
  void OnLevelSuccess();
  void OnWorkerTutorialCompleted();

  std::vector<engine::Handle<engine::GameObject>> workerRelatedObjects;
  engine::Handle<engine::GameObject> worker;
  engine::Handle<engine::GameObject> FTUEWorker;

  // Set by the builder.
  engine::Handle<GameManager> gameManager;
  engine::Handle<UIManager> uiManager;
  std::function<bool()> workersOn;

 private:
  bool WorkersOn() const { return workersOn && workersOn(); }
  bool OnTutorialLevel() const;

  bool subscribed_ = false;
};

}  // namespace game::Worker_AI

// Drives a worker's navigation agent and its idle, walk and run animation:
// re-issues the destination the decision maker chose (about every 0.1 s once
// running), ramps or syncs the agent's speed, and sets the animation from how
// the agent moves.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Animator;
class GameObject;
class NavMeshAgent;
}  // namespace engine

namespace game {
class JoystickMovement;
}

namespace game::Worker_AI {

class WorkerNeuralSystem;

class MotionSystem : public engine::Component {
 public:
  enum class AnimationState { Idle = 0, Walk = 1, Run = 2 };

  static constexpr float kLinkSpeed = 1.5f;
  static constexpr float kMaxSyncedSpeed = 3.0f;
  static constexpr float kRunSpeed = 3.0f;
  static constexpr float kSpeedUpRate = 10.0f;
  static constexpr float kSlowDownRate = 1.0f;
  static constexpr float kSpeedTolerance = 0.1f;
  static constexpr float kTargetStoppingDistance = 0.3f;

  void Start() override;
  void Update() override;

  void SetTarget(const engine::Vec3& pos);
  void SetAgentSpeed(float speed);
  void SetSpeedAsPerHarvesterSync();
  void SetDefaultStoppingDistanceValue();
  void SetCustomNavMeshStoppingDistance(float dist);
  void SetAnimationState(AnimationState state);

  engine::NavMeshAgent* agent() const;

  // Collaborators, set by the builder.
  engine::Handle<engine::GameObject> harvester;
  engine::Handle<JoystickMovement> joystickMovement;
  engine::Handle<WorkerNeuralSystem> _neuralSystem;
  float _navMeshDefaultStoppingDistance = 1.5f;

  engine::Vec3 agentTargetPos{0.0f, 0.0f, -15.0f};
  float callingSetDestinationFrequence = 3.0f;
  float coolDownTime = 0.0f;

 private:
  void FollowAgentMotion(engine::NavMeshAgent& agent);
  void RefreshDestination(engine::NavMeshAgent& agent);

  bool warned_ = false;
};

}  // namespace game::Worker_AI

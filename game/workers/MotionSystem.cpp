/*
 * Update first asks the neural system whether to stay idle; if so it sets only the idle animation
 * and leaves the agent's path and speed alone. Otherwise the agent's motion picks the animation
 * and the stored target is sent out on a timer. SetTarget just stores a point, so the agent learns
 * of it at the next refresh. The speed setters are not called from Update and take effect at once.
 */
#include "game/workers/MotionSystem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/harvester/JoystickMovement.h"
#include "game/workers/WorkerNeuralSystem.h"

namespace game::Worker_AI {

engine::NavMeshAgent* MotionSystem::agent() const {
  return gameObject().GetComponent<engine::NavMeshAgent>();
}

void MotionSystem::Start() {
  if (!agent() && !warned_) {
    warned_ = true;
    engine::Log::Warn("MotionSystem on '", gameObject().name(), "': no navigation agent");
  }
  if (engine::NavMeshAgent* a = agent()) a->SetDestination(agentTargetPos);
}

void MotionSystem::Update() {
  engine::NavMeshAgent* a = agent();
  WorkerNeuralSystem* neural = _neuralSystem.get();
  if (neural && neural->CheckIfShouldStayIdle()) {
    SetAnimationState(AnimationState::Idle);
    return;
  }
  if (!a) return;
  FollowAgentMotion(*a);
  RefreshDestination(*a);
}

void MotionSystem::FollowAgentMotion(engine::NavMeshAgent& a) {
  if (a.pathPending()) return;
  const float speed = glm::length(a.velocity());
  // Inside the stopping distance, an agent that still has a path and some speed matches neither
  // branch and keeps its last animation.
  if (a.remainingDistance() > a.stoppingDistance())
    SetAnimationState(speed >= kRunSpeed ? AnimationState::Run : AnimationState::Walk);
  else if (!a.hasPath() || speed == 0.0f)
    SetAnimationState(AnimationState::Idle);
}

// Held just under the threshold once reached, so that the destination goes
// out again every tenth of a second; the agent keeps its path when it is the
// same.
void MotionSystem::RefreshDestination(engine::NavMeshAgent& a) {
  coolDownTime += world().time().frameTime();
  // With the default of 3 the first refresh comes after just over 3 s; the timer then falls back
  // to 2.9. It stands still while the worker is held idle.
  if (coolDownTime <= callingSetDestinationFrequence) return;
  coolDownTime = callingSetDestinationFrequence - 0.1f;
  a.SetDestination(agentTargetPos);
}

// Height is dropped: (4, 2, 7) is stored as (4, 0, 7).
void MotionSystem::SetTarget(const engine::Vec3& pos) { agentTargetPos = {pos.x, 0.0f, pos.z}; }

// Moves the speed one frame's step toward the target, so it must be called repeatedly. At 0.02 s a
// frame, speeding up adds 0.2 and slowing down takes off 0.02; within 0.1 of the target nothing
// changes, which prevents constant small corrections.
void MotionSystem::SetAgentSpeed(float target) {
  engine::NavMeshAgent* a = agent();
  if (!a) return;
  if (a->isOnOffMeshLink()) {
    a->SetSpeed(kLinkSpeed);
    return;
  }
  const float dt = world().time().frameTime();
  const float speed = a->speed();
  if (speed < target - kSpeedTolerance)
    a->SetSpeed(speed + kSpeedUpRate * dt);
  else if (speed > target + kSpeedTolerance)
    a->SetSpeed(std::max(0.0f, speed - kSlowDownRate * dt));
}

void MotionSystem::SetSpeedAsPerHarvesterSync() {
  engine::NavMeshAgent* a = agent();
  if (!a) return;
  if (a->isOnOffMeshLink()) {
    a->SetSpeed(kLinkSpeed);
    return;
  }
  const JoystickMovement* steering = joystickMovement.get();
  // With no steering component the agent's speed becomes 0.
  const float moving = steering ? steering->GetMovingSpeed() : 0.0f;
  a->SetSpeed(std::clamp(moving, 0.0f, kMaxSyncedSpeed));
}

void MotionSystem::SetDefaultStoppingDistanceValue() {
  if (engine::NavMeshAgent* a = agent()) a->SetStoppingDistance(_navMeshDefaultStoppingDistance);
}

void MotionSystem::SetCustomNavMeshStoppingDistance(float dist) {
  if (engine::NavMeshAgent* a = agent()) a->SetStoppingDistance(dist);
}

void MotionSystem::SetAnimationState(AnimationState state) {
  auto* animator = gameObject().GetComponent<engine::Animator>();
  if (!animator) return;
  switch (state) {
    case AnimationState::Idle:
    case AnimationState::Walk:
    case AnimationState::Run:
      animator->SetBool("idle", state == AnimationState::Idle);
      animator->SetBool("walk", state == AnimationState::Walk);
      animator->SetBool("run", state == AnimationState::Run);
      break;
  }
}

}  // namespace game::Worker_AI

/*
 * Pulses the marker cube's alpha while the cart is full, driven by events from PlayerController
 * and PowerUpManager. A full cart starts the Pulse task and shows the cube; an emptied cart stops
 * the task and hides it. The infinite-capacity events change just the cube's visibility: the task
 * and isPulsating stay as they are, so TurnOnCube can tell whether to show the cube again.
 */
#include "game/harvester/FullCapacityIndicator.h"

#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/harvester/PlayerController.h"
#include "game/powerups/PowerUpManager.h"

namespace game {

using Self = FullCapacityIndicator;

void FullCapacityIndicator::Start() {
  if (changeInOpacityPerFrame <= 0.0f)
    engine::Log::Warn(
        "FullCapacityIndicator: changeInOpacityPerFrame is not set; the cube will not pulse");
  ShowCube(false);
  Subscribe(true);
}

void FullCapacityIndicator::OnDestroy() { Subscribe(false); }

void FullCapacityIndicator::Subscribe(bool on) {
  // The events are static and can outlive this component, so OnDestroy has to clear the
  // connections; the flag keeps a repeated call from connecting twice.
  if (subscribed_ == on) return;
  subscribed_ = on;
  if (!on) {
    subscriptions_.Clear();
    return;
  }
  subscriptions_ +=
      PlayerController::OnFullCapacityReached.Connect(this, &Self::StartPulsatingCube);
  subscriptions_ += PlayerController::OnCartEmptied.Connect(this, &Self::StopPulsatingCube);
  subscriptions_ +=
      PowerUpManager::OnInfiniteCapacityPowerUpStarted.Connect(this, &Self::TurnOffCube);
  subscriptions_ += PowerUpManager::OnInfiniteCapacityPowerUpEnded.Connect(this, &Self::TurnOnCube);
}

engine::Material* FullCapacityIndicator::CubeMaterial() const {
  engine::GameObject* cube = fullCapacityCube.get();
  auto* renderer = cube ? cube->GetComponent<engine::MeshRenderer>() : nullptr;
  return renderer ? &renderer->material(0) : nullptr;
}

void FullCapacityIndicator::ShowCube(bool on) {
  if (engine::GameObject* cube = fullCapacityCube.get()) cube->SetActive(on);
}

void FullCapacityIndicator::StartPulsatingCube() {
  // A second report of a full bar keeps the one pulse going.
  if (pulseTask_ == 0) pulseTask_ = StartTask(Pulse());
  isPulsating = true;
  ShowCube(true);
}

void FullCapacityIndicator::StopPulsatingCube() {
  StopAllTasks();
  pulseTask_ = 0;
  isPulsating = false;
  ShowCube(false);
}

void FullCapacityIndicator::TurnOffCube() { ShowCube(false); }

void FullCapacityIndicator::TurnOnCube() {
  if (isPulsating) ShowCube(true);
}

engine::Task FullCapacityIndicator::Pulse() {
  while (true) {
    if (engine::Material* m = CubeMaterial()) {
      engine::Vec4 c = m->color();
      c.w += isIncreasingAlpha ? changeInOpacityPerFrame : -changeInOpacityPerFrame;
      if (c.w > upperBoundAlpha) {
        isIncreasingAlpha = false;
        // The new alpha is written after the hold. With a step of 0.02, going up from 0.79 gives
        // 0.81, above 0.8: the cube stays at 0.79 for the hold, then shows 0.81 and starts
        // falling.
        co_await engine::WaitForSeconds(kHoldAtTopSeconds);
      } else if (c.w < lowerBoundAlpha) {
        isIncreasingAlpha = true;
      }
      // Looked up again because the cube may have gone during the hold.
      if (engine::Material* now = CubeMaterial()) now->SetColor(c);
    }
    co_await engine::NextFrame();
  }
}

}  // namespace game

// The marker cube over the harvester that pulses while the cart is full:
// its alpha rises to upperBoundAlpha, holds there a moment, falls to
// lowerBoundAlpha and rises again. The infinite-capacity power-up hides it.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Connection.h"
#include "engine/scene/Object.h"
#include "engine/time/Task.h"

namespace engine {
class GameObject;
class Material;
}  // namespace engine

namespace game {

class FullCapacityIndicator : public engine::Component {
 public:
  static constexpr float kHoldAtTopSeconds = 0.3f;

  void Start() override;
  void OnDestroy() override;

  void StartPulsatingCube();
  void StopPulsatingCube();
  void TurnOffCube();
  void TurnOnCube();

  engine::Handle<engine::GameObject> fullCapacityCube;
  float upperBoundAlpha = 0.8f;
  float lowerBoundAlpha = 0.5f;
  float changeInOpacityPerFrame = 0.0f;  // must come with the scene
  bool isPulsating = false;
  bool isIncreasingAlpha = true;

 private:
  engine::Task Pulse();
  engine::Material* CubeMaterial() const;
  void ShowCube(bool on);
  void Subscribe(bool on);

  uint64_t pulseTask_ = 0;
  bool subscribed_ = false;
  engine::Connections subscriptions_;  // ended by Subscribe(false)
};

}  // namespace game

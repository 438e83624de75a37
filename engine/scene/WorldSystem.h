// A service that a World steps alongside its components: physics, particles,
// tweens, timed tasks, rendering. Systems are created on first use.
#pragma once

namespace engine {

class Component;
class World;

class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  // Lower runs first within each phase.
  virtual int order() const { return 0; }
  // After every FixedUpdate of one physics step.
  virtual void OnFixedStep(World& world) {}
  // After every Update of the frame (tweens, then waiting tasks).
  virtual void OnAfterUpdate(World& world) {}
  // After LateUpdate, when the frame is drawn.
  virtual void OnEndOfFrame(World& world) {}
  // A component stopped taking part, after its OnDisable: disabled, or
  // `destroying` on its way out (the timed tasks it owns end here).
  virtual void OnComponentStopped(const Component& component, bool destroying) {}
};

}  // namespace engine

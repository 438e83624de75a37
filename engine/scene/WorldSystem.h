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
  // A component joined the live scene: after its Awake when its object is
  // active (in a batch, once every component of the batch has woken), before
  // its OnEnable; at once when it joins on an inactive object. The game's
  // scene wiring hands each component its collaborators here.
  virtual void OnComponentJoined(Component& component) {}
  // A component stopped taking part, after its OnDisable: disabled, or
  // `destroying` on its way out (the timed tasks it owns end here).
  virtual void OnComponentStopped(const Component& component, bool destroying) {}
};

}  // namespace engine

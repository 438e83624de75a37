// Base of all behaviour. The World calls these hooks in the engine's order:
// Awake when the object first becomes active, OnEnable/OnDisable as the
// component becomes effective or not, Start before its first Update, then
// Update per frame, FixedUpdate per physics step, LateUpdate after all
// Updates, and OnDestroy when it is destroyed at the end of a frame.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "engine/scene/Object.h"

namespace engine {

class GameObject;
class Transform;
class World;
class Collider;
struct Collision;
struct Task;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  World& world() const;
  template <class T>
  Handle<T> handleAs() const {
    return Handle<T>(static_cast<const T*>(this));
  }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, on an active object, and past OnEnable.
  bool isActiveAndEnabled() const { return enableNotified_; }

  // Timed tasks owned by this component; they end when it is disabled.
  uint64_t StartTask(Task task);
  void StopTask(uint64_t id);
  void StopAllTasks();

  // Delayed calls by name; a repeat rate of 0 calls once.
  void Invoke(const std::string& name, std::function<void()> call, float delay);
  void InvokeRepeating(const std::string& name, std::function<void()> call, float delay,
                       float rate);
  void CancelInvoke(const std::string& name);
  void CancelInvoke();
  bool IsInvoking(const std::string& name) const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool paused) {}
  virtual void OnApplicationFocus(bool focused) {}
  virtual void OnApplicationQuit() {}

  // Contacts, called during the physics step.
  virtual void OnTriggerEnter(Collider& other) {}
  virtual void OnTriggerStay(Collider& other) {}
  virtual void OnTriggerExit(Collider& other) {}
  virtual void OnCollisionEnter(const Collision& collision) {}
  virtual void OnCollisionStay(const Collision& collision) {}
  virtual void OnCollisionExit(const Collision& collision) {}
  // A particle system's pieces touched this object's collider; `other` carries the system.
  virtual void OnParticleCollision(GameObject& other) {}

 private:
  friend class World;
  friend class GameObject;

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool joined_ = false;
  bool enableNotified_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  static constexpr size_t kNotActive = static_cast<size_t>(-1);
  size_t activeIndex_ = kNotActive;  // slot in the world's update list
};

}  // namespace engine

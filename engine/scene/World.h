// The running game: owns every scene object, steps one frame at a time in the
// engine's lifecycle order, and holds the time, random numbers and systems.
#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/WallClock.h"
#include "engine/scene/ComponentCast.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/scene/WorldSystem.h"
#include "engine/store/KeyValueStore.h"

namespace engine {

class World {
 public:
  explicit World(uint32_t seed = 1);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world being stepped (or the last one created), for code with no object at hand.
  static World* Current();

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Random& random() { return random_; }
  SceneManager& scenes() { return scenes_; }

  // The saved store (in memory until the app hands in its real backend).
  KeyValueStore& store() { return *store_; }
  void SetStore(std::unique_ptr<KeyValueStore> store);
  // The calendar clock for everything that measures time away.
  const WallClock& clock() const { return *clock_; }
  void SetClock(std::unique_ptr<WallClock> clock);

  GameObject* CreateObject(const std::string& name, Transform* parent = nullptr);
  // Destroys at the end of this frame, or `delay` seconds of game time later.
  void Destroy(GameObject* object, float delay = 0.0f);
  void Destroy(Component* component);
  // Keeps an object (with its children) alive across scene loads.
  void DontDestroyOnLoad(GameObject* object);

  // Finds skip destroyed objects and objects still being loaded.
  GameObject* Find(const std::string& name) const;
  GameObject* FindWithTag(const std::string& tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
  size_t objectCount() const { return objects_.size(); }

  // One frame of `realDeltaSeconds` of real time.
  void Step(float realDeltaSeconds);
  void RunFrames(int frames, float realDeltaSeconds = 1.0f / 60.0f) {
    for (int i = 0; i < frames; ++i) Step(realDeltaSeconds);
  }

  void SendApplicationPause(bool paused);
  void SendApplicationFocus(bool focused);
  void SendApplicationQuit();

  // Objects created inside a batch get no lifecycle calls until the batch ends;
  // then every component is awoken before any is enabled. Batches nest.
  void BeginBatch();
  // Ends the innermost batch. With activate false the objects stay dormant
  // (skipped by finds and updates) until ActivateDormant is called with them.
  std::vector<Handle<GameObject>> EndBatch(bool activate = true);
  void ActivateDormant(const std::vector<Handle<GameObject>>& objects);
  // Wakes, enables and starts an object (with its children) at once, also
  // while a batch is being built: for a service that the batch's components
  // read when they wake, as if it had come with an earlier scene.
  void StartNow(GameObject& object);
  // Frees a dormant tree at once; its components were never awoken.
  void DestroyDormant(GameObject* object);

  template <class S>
  S& system();
  template <class S>
  S* findSystem() const;

 private:
  friend class GameObject;
  friend class Component;
  friend class SceneManager;

  void Refresh(Component& c);
  void Join(Component& c);
  void RefreshTree(GameObject& object);
  void AwakeAll(GameObject& object);
  void RunPendingStarts();
  void FixedStep();
  template <class Fn>
  void ForEachSystem(Fn&& fn);
  void NotifyComponentStopped(const Component& c, bool destroying);
  template <class Fn>
  void ForEachActive(Fn&& fn);
  void ProcessDestroys();
  void DestroyTree(GameObject& object);
  void DestroyNow(Component& c);
  void LeaveActive(Component& c);
  void Compact();
  void AddSystem(std::type_index type, std::unique_ptr<WorldSystem> system);
  bool IsDormant(const GameObject& object) const;
  template <class T>
  void Collect(const GameObject& object, bool includeInactive, std::vector<T*>& out,
               bool firstOnly) const;

  Time time_;
  Random random_;
  SceneManager scenes_;
  std::unique_ptr<KeyValueStore> store_;
  std::unique_ptr<WallClock> clock_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> active_;  // enabled components in enable order; null gaps until Compact
  std::vector<Handle<Component>> pendingStarts_;
  std::vector<Handle<GameObject>> destroyQueue_;
  std::vector<Handle<Component>> componentDestroyQueue_;
  struct DelayedDestroy {
    Handle<GameObject> object;
    double at;
  };
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<std::vector<Handle<GameObject>>> batches_;
  std::vector<std::unique_ptr<WorldSystem>> systems_;
  std::vector<WorldSystem*> stepping_;  // the systems of the phase being run
  std::unordered_map<std::type_index, WorldSystem*> systemsByType_;
  bool tearingDown_ = false;
};

template <class T>
void World::Collect(const GameObject& object, bool includeInactive, std::vector<T*>& out,
                    bool firstOnly) const {
  if (object.IsMarkedDestroyed() || IsDormant(object)) return;
  if (!includeInactive && !object.activeInHierarchy()) return;
  // As GetComponents does, without a list made for each object.
  for (auto& c : object.components())
    if (T* t = ComponentCast<T>(c.get()); t && !c->IsMarkedDestroyed()) {
      out.push_back(t);
      if (firstOnly) return;
    }
}

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
  std::vector<T*> out;
  for (auto& object : objects_) {
    Collect(*object, includeInactive, out, true);
    if (!out.empty()) return out.front();
  }
  return nullptr;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  for (auto& object : objects_) Collect(*object, includeInactive, out, false);
  return out;
}

template <class S>
S& World::system() {
  if (S* found = findSystem<S>()) return *found;
  std::unique_ptr<S> created;
  if constexpr (std::is_constructible_v<S, World&>)
    created = std::make_unique<S>(*this);
  else
    created = std::make_unique<S>();
  S* raw = created.get();
  AddSystem(std::type_index(typeid(S)), std::move(created));
  return *raw;
}

template <class S>
S* World::findSystem() const {
  auto it = systemsByType_.find(std::type_index(typeid(S)));
  return it == systemsByType_.end() ? nullptr : static_cast<S*>(it->second);
}

}  // namespace engine

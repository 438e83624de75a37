/*
 * Runs the frame loop and decides when objects and components wake, start, stop and are freed.
 * Step advances time, then runs queued starts, fixed steps, updates and late updates, with the
 * systems following the components in each phase, and finally carries out the destroys. Refresh
 * compares the state a component should have with the one it was last told, and calls hooks only
 * for the difference. Destroy marks and queues; ProcessDestroys later calls the hooks and frees
 * the memory. Hooks may change the very lists being processed, so loops that call them work from
 * handles, copies or indices.
 */
#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/store/MemoryStore.h"

namespace engine {
namespace {
World* g_current = nullptr;

// The object and everything below it, parents before children, siblings in order.
std::vector<GameObject*> CollectTree(GameObject& root) {
  // Children are pushed in reverse so the first sibling is popped first. For a root with children
  // A (holding A1) and B the stack gets B, A and the result is root, A, A1, B.
  std::vector<GameObject*> tree;
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* go = stack.back();
    stack.pop_back();
    tree.push_back(go);
    auto& children = go->transform().children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
      stack.push_back(&(*it)->gameObject());
  }
  return tree;
}
}  // namespace

World::World(uint32_t seed)
    : random_(seed),
      scenes_(*this),
      store_(std::make_unique<MemoryStore>()),
      clock_(std::make_unique<SystemWallClock>()) {
  g_current = this;
}

// A null store is ignored, so store() can always dereference. Replacing a store destroys the
// former one, so a reference taken from store() must not be kept across this call.
void World::SetStore(std::unique_ptr<KeyValueStore> store) {
  if (store) store_ = std::move(store);
}

void World::SetClock(std::unique_ptr<WallClock> clock) {
  if (clock) clock_ = std::move(clock);
}

World::~World() {
  // From here Refresh returns early, so hooks running during teardown cannot wake or enable
  // anything.
  tearingDown_ = true;
  // Hooks that ask for Current() during the teardown must reach this world, even if another was
  // stepped last.
  g_current = this;
  // Disable and destroy everything so components can unsubscribe cleanly.
  for (auto& object : objects_)
    if (!object->transform().parent()) Destroy(object.get());
  ProcessDestroys();
  objects_.clear();
  // Systems go last because the destroys above still report stopped components to them.
  systems_.clear();
  if (g_current == this) g_current = nullptr;
}

World* World::Current() { return g_current; }

GameObject* World::CreateObject(const std::string& name, Transform* parent) {
  auto object = std::make_unique<GameObject>(*this, name);
  GameObject* raw = object.get();
  raw->sceneId_ = scenes_.creatingSceneId();
  objects_.push_back(std::move(object));
  // The handle goes to the innermost open batch. While pending_ is set, Refresh does nothing for
  // the object's components and finds skip it.
  if (!batches_.empty()) {
    raw->pending_ = true;
    batches_.back().push_back(raw->handle());
  }
  if (parent) raw->transform().SetParent(parent, false);
  return raw;
}

void World::Destroy(GameObject* object, float delay) {
  if (!object || object->IsMarkedDestroyed()) return;
  // The object is not marked yet, so finds still return it until it is due. The moment is in
  // scaled game time: at time 10 a delay of 2 falls due in the first frame that reaches 12, and a
  // time scale of 0 holds it back.
  if (delay > 0.0f) {
    delayedDestroys_.push_back({object->handle(), time_.time() + delay});
    return;
  }
  // Mark the whole tree now so finds skip it for the rest of the frame.
  for (GameObject* go : CollectTree(*object)) go->markedDestroyed_ = true;
  // Only the root is queued; DestroyTree collects the subtree again when it runs.
  destroyQueue_.push_back(object->handle());
}

void World::Destroy(Component* component) {
  if (!component || component->IsMarkedDestroyed()) return;
  component->markedDestroyed_ = true;
  componentDestroyQueue_.push_back(Handle<Component>(component));
}

void World::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  // Detached first, so destroying the former parent's tree no longer reaches this object.
  object->transform().SetParent(nullptr, true);
  object->sceneId_ = SceneManager::kPersistentScene;
}

bool World::IsDormant(const GameObject& object) const { return object.pending_; }

GameObject* World::Find(const std::string& name) const {
  for (auto& object : objects_)
    if (!object->IsMarkedDestroyed() && !object->pending_ && object->activeInHierarchy() &&
        object->name() == name)
      return object.get();
  return nullptr;
}

GameObject* World::FindWithTag(const std::string& tag) const {
  for (auto& object : objects_)
    if (!object->IsMarkedDestroyed() && !object->pending_ && object->activeInHierarchy() &&
        object->tag() == tag)
      return object.get();
  return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(const std::string& tag) const {
  std::vector<GameObject*> out;
  for (auto& object : objects_)
    if (!object->IsMarkedDestroyed() && !object->pending_ && object->activeInHierarchy() &&
        object->tag() == tag)
      out.push_back(object.get());
  return out;
}

// --- lifecycle -------------------------------------------------------------

void World::Refresh(Component& c) {
  GameObject& go = *c.gameObject_;
  // Objects already destroyed this frame never come back to life.
  if (go.pending_ || tearingDown_ || go.IsMarkedDestroyed() || c.IsMarkedDestroyed()) return;
  // Awake depends on the object being active, not on the component being enabled. The flag is set
  // before the call so that a Refresh from inside Awake does not wake it twice.
  if (go.activeInHierarchy() && !c.awoken_) {
    c.awoken_ = true;
    c.Awake();
  }
  Join(c);
  // Worked out after Awake and Join, because either may have disabled the component or deactivated
  // its object.
  bool effective = c.awoken_ && c.enabled_ && go.activeInHierarchy() && !go.pending_;
  if (effective && !c.enableNotified_) {
    c.enableNotified_ = true;
    c.activeIndex_ = active_.size();
    active_.push_back(&c);
    // A component switched off and on again before its first frame is still in the queue, and
    // startQueued_ keeps it from being added twice.
    if (!c.started_ && !c.startQueued_) {
      c.startQueued_ = true;
      pendingStarts_.push_back(Handle<Component>(&c));
    }
    // Called after the flag and the lists are settled, so a component that disables itself in
    // OnEnable goes through the branch below correctly.
    c.OnEnable();
  } else if (!effective && c.enableNotified_) {
    c.enableNotified_ = false;
    LeaveActive(c);
    c.OnDisable();
    NotifyComponentStopped(c, false);
  }
}

void World::Join(Component& c) {
  if (c.joined_ || c.IsMarkedDestroyed()) return;
  // Set before the systems are told, so a handler that leads back to Refresh does not announce the
  // component again.
  c.joined_ = true;
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnComponentJoined(c);
}

void World::RefreshTree(GameObject& object) {
  // Components may change the hierarchy from their hooks: walk a snapshot.
  std::vector<Handle<Component>> components;
  for (GameObject* go : CollectTree(object))
    for (auto& c : go->components_) components.push_back(Handle<Component>(c.get()));
  for (auto& h : components)
    if (Component* c = h.get()) Refresh(*c);
}

void World::BeginBatch() { batches_.emplace_back(); }

std::vector<Handle<GameObject>> World::EndBatch(bool activate) {
  // An EndBatch without a matching BeginBatch returns an empty list.
  if (batches_.empty()) return {};
  std::vector<Handle<GameObject>> objects = std::move(batches_.back());
  batches_.pop_back();
  // While an outer batch is open `activate` has no effect: the objects stay pending and wake, or
  // stay dormant, with the outermost batch.
  if (!batches_.empty()) {
    // An inner batch belongs to the outer one.
    batches_.back().insert(batches_.back().end(), objects.begin(), objects.end());
    return objects;
  }
  if (activate) ActivateDormant(objects);
  return objects;
}

void World::ActivateDormant(const std::vector<Handle<GameObject>>& objects) {
  // All flags are cleared before the first Awake, so an Awake can already find the other objects
  // of the batch.
  for (auto& h : objects)
    if (GameObject* go = h.get()) go->pending_ = false;
  // Every component is awoken before any is enabled.
  std::vector<Handle<Component>> components;
  for (auto& h : objects)
    if (GameObject* go = h.get())
      for (auto& c : go->components_) components.push_back(Handle<Component>(c.get()));
  for (auto& h : components) {
    Component* c = h.get();
    // Checked for each component in turn, since an earlier Awake may have destroyed or deactivated
    // this one's object.
    if (c && !c->awoken_ && c->gameObject_->activeInHierarchy() && !c->gameObject_->pending_) {
      c->awoken_ = true;
      c->Awake();
    }
  }
  // For components A and B the order is Awake A, Awake B, join A, join B, OnEnable A, OnEnable B.
  // The Refresh pass below finds them awake and joined, and so only enables them.
  for (auto& h : components)
    if (Component* c = h.get(); c && !c->gameObject_->pending_) Join(*c);
  for (auto& h : components)
    if (Component* c = h.get()) Refresh(*c);
}

void World::StartNow(GameObject& object) {
  std::vector<GameObject*> tree = CollectTree(object);
  for (GameObject* go : tree) {
    if (!go->pending_) continue;
    go->pending_ = false;
    // Removed from the open batches so that EndBatch neither returns nor activates it a second
    // time.
    for (auto& batch : batches_) std::erase(batch, go->handle());
  }
  RefreshTree(object);
  // Listed after RefreshTree, so components that its hooks added to these objects are started too.
  std::vector<Handle<Component>> components;
  for (GameObject* go : tree)
    for (auto& c : go->components_) components.push_back(Handle<Component>(c.get()));
  for (auto& h : components) {
    Component* c = h.get();
    if (!c || c->started_ || !c->enableNotified_) continue;
    c->started_ = true;  // its queued start is then skipped
    c->Start();
  }
}

void World::DestroyDormant(GameObject* object) {
  if (!object || !object->pending_) return;
  std::vector<GameObject*> tree = CollectTree(*object);
  // Goes from the leaves up, so children are detached and freed before their parents. No OnDisable
  // or OnDestroy is called, and the pointer passed in is invalid afterwards.
  for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
    (*it)->markedDestroyed_ = true;
    (*it)->transform().SetParent(nullptr, false);
    (*it)->components_.clear();
    (*it)->dead_ = true;
  }
  std::erase_if(objects_, [](const auto& p) { return p->dead_; });
}

void World::RunPendingStarts() {
  // Start may enable further components, which queue their own starts; the outer loop runs those
  // in the same call. The queue is moved out first because it can grow while the batch is walked.
  while (!pendingStarts_.empty()) {
    std::vector<Handle<Component>> starts = std::move(pendingStarts_);
    pendingStarts_.clear();
    for (auto& h : starts) {
      Component* c = h.get();
      if (!c) continue;
      // Cleared before the enabled check, so a component skipped here is queued again by Refresh
      // when it is next enabled.
      c->startQueued_ = false;
      if (c->started_) continue;
      if (!c->enableNotified_)
        continue;  // disabled before its first frame: starts when enabled again
      c->started_ = true;
      c->Start();
    }
  }
}

template <class Fn>
void World::ForEachActive(Fn&& fn) {
  // Components enabled during the pass wait for the next one (they need Start first).
  size_t count = active_.size();
  // Walked by index because a hook may append and reallocate active_. Slots hold still during the
  // pass, since LeaveActive nulls an entry and Compact waits for the end of the frame.
  for (size_t i = 0; i < count; ++i) {
    Component* c = active_[i];
    if (c && c->started_ && c->enableNotified_) fn(*c);
  }
}

// A system's step may create another system (a canvas enabled by a task makes
// the canvas list, say), which would move the list under the loop: the step
// walks a copy, and a system made during it joins from the next phase.
// By index: a system made by a handler joins the list (and is told as well).
void World::NotifyComponentStopped(const Component& c, bool destroying) {
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnComponentStopped(c, destroying);
}

template <class Fn>
void World::ForEachSystem(Fn&& fn) {
  // stepping_ is one shared member, so fn must not begin another phase, for instance by calling
  // Step: that would clear the list being walked.
  stepping_.clear();
  for (auto& s : systems_) stepping_.push_back(s.get());
  for (WorldSystem* s : stepping_) fn(*s);
}

void World::FixedStep() {
  // Advanced before the hooks, so FixedUpdate reads the time of the step it is computing.
  time_.fixedTime_ += time_.fixedDeltaTime_;
  time_.inFixedStep_ = true;
  ForEachActive([](Component& c) { c.FixedUpdate(); });
  ForEachSystem([this](WorldSystem& s) { s.OnFixedStep(*this); });
  time_.inFixedStep_ = false;
  // Components enabled during this step get their Start before the next fixed step of the same
  // frame.
  RunPendingStarts();
}

void World::Step(float realDeltaSeconds) {
  g_current = this;
  // A NaN, infinite or negative delta counts as a frame of zero length, which keeps it out of the
  // running totals.
  if (!std::isfinite(realDeltaSeconds) || realDeltaSeconds < 0.0f) realDeltaSeconds = 0.0f;
  time_.unscaledDeltaTime_ = realDeltaSeconds;
  time_.unscaledTime_ += realDeltaSeconds;
  // The cap applies before the time scale and only to game time. A 5 s stall adds 5 to
  // unscaledTime_ but at most kMaximumDeltaTime * timeScale_ to time_, which also bounds the
  // catch-up steps below.
  float dt = std::min(realDeltaSeconds, Time::kMaximumDeltaTime) * time_.timeScale_;
  time_.deltaTime_ = dt;
  time_.time_ += dt;

  RunPendingStarts();
  // The remainder carries over between frames: with a fixed step of 0.02, a frame of 0.05 runs two
  // steps and leaves 0.01.
  time_.accumulator_ += dt;
  // A small tolerance keeps 50 frames of 0.02 s from losing a step to rounding.
  while (time_.accumulator_ + 1e-7 >= time_.fixedDeltaTime_) {
    time_.accumulator_ -= time_.fixedDeltaTime_;
    FixedStep();
  }
  // A step granted by the tolerance can leave a tiny negative remainder, which is dropped here.
  if (time_.accumulator_ < 0.0) time_.accumulator_ = 0.0;
  RunPendingStarts();

  ForEachActive([](Component& c) { c.Update(); });
  ForEachSystem([this](WorldSystem& s) { s.OnAfterUpdate(*this); });
  // A component first enabled during Update normally has no Start until the next frame, so this
  // pass skips it.
  ForEachActive([](Component& c) { c.LateUpdate(); });
  ForEachSystem([this](WorldSystem& s) { s.OnEndOfFrame(*this); });

  ProcessDestroys();
  scenes_.OnEndOfFrame();
  Compact();
  ++time_.frameCount_;
}

template <class Fn>
static void SendToAll(std::vector<std::unique_ptr<GameObject>>& objects, Fn&& fn) {
  // Targets are fixed before the first call. One that an earlier handler disables still gets the
  // message; one that has been freed is skipped.
  std::vector<Handle<Component>> targets;
  for (auto& object : objects)
    if (!object->IsMarkedDestroyed() && !object->isDormant() && object->activeInHierarchy())
      for (auto& c : object->components())
        if (c->isActiveAndEnabled()) targets.push_back(Handle<Component>(c.get()));
  for (auto& h : targets)
    if (Component* c = h.get()) fn(*c);
}

void World::SendApplicationPause(bool paused) {
  SendToAll(objects_, [&](Component& c) { c.OnApplicationPause(paused); });
}

void World::SendApplicationFocus(bool focused) {
  SendToAll(objects_, [&](Component& c) { c.OnApplicationFocus(focused); });
}

void World::SendApplicationQuit() {
  SendToAll(objects_, [](Component& c) { c.OnApplicationQuit(); });
}

// --- destruction -----------------------------------------------------------

void World::ProcessDestroys() {
  if (!delayedDestroys_.empty()) {
    double now = time_.time_;
    std::vector<DelayedDestroy> due;
    std::erase_if(delayedDestroys_, [&](const DelayedDestroy& d) {
      // Entries whose object is already gone are dropped, whatever their time.
      if (!d.object) return true;
      if (d.at > now) return false;
      due.push_back(d);
      return true;
    });
    // Without a delay this marks the tree and puts it in destroyQueue_, so it is freed by the loop
    // below in this same call.
    for (auto& d : due) Destroy(d.object.get());
  }
  // OnDestroy may destroy more; loop until the queues settle.
  bool freed = false;
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    auto components = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (auto& h : components)
      if (Component* c = h.get()) DestroyNow(*c);
    auto objects = std::move(destroyQueue_);
    destroyQueue_.clear();
    // A queued object may already have gone with another tree it was moved under. Its memory lasts
    // until the sweep below, so dead_ is what tells.
    for (auto& h : objects)
      if (GameObject* go = h.get(); go && !go->dead_) {
        DestroyTree(*go);
        freed = true;
      }
  }
  // One sweep for the whole frame keeps mass destruction linear, and none
  // is needed in the many frames that free nothing.
  if (freed) std::erase_if(objects_, [](const auto& p) { return p->dead_; });
}

void World::DestroyNow(Component& c) {
  GameObject& go = *c.gameObject_;
  // Done here rather than through Refresh, which ignores components marked as destroyed.
  if (c.enableNotified_) {
    c.enableNotified_ = false;
    LeaveActive(c);
    c.OnDisable();
  }
  NotifyComponentStopped(c, true);
  // A component that never woke gets no OnDestroy.
  if (c.awoken_) c.OnDestroy();
  auto& list = go.components_;
  // Looked up only after the hooks, which may have changed the list. Erasing frees the component,
  // so c must not be used afterwards.
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
  if (it != list.end()) list.erase(it);
}

void World::DestroyTree(GameObject& root) {
  // Collect the subtree first: hooks below may reparent or create objects.
  std::vector<Handle<GameObject>> tree;
  for (GameObject* go : CollectTree(root)) {
    // Marked again because objects may have been parented into the tree since Destroy was called.
    go->markedDestroyed_ = true;
    tree.push_back(go->handle());
  }
  // The whole tree is disabled before the first OnDestroy, so no OnDestroy meets a neighbour in
  // the tree that is still enabled.
  for (auto& h : tree)
    if (GameObject* go = h.get())
      for (auto& c : go->components_) {
        c->markedDestroyed_ = true;
        if (c->enableNotified_) {
          c->enableNotified_ = false;
          LeaveActive(*c);
          c->OnDisable();
        }
        NotifyComponentStopped(*c, true);
      }
  for (auto& h : tree)
    if (GameObject* go = h.get())
      for (auto& c : go->components_)
        if (c->awoken_) c->OnDestroy();
  // Children are freed before their parents so no transform points at freed memory.
  for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
    GameObject* go = it->get();
    if (!go) continue;
    // Iterates a copy, since SetParent changes the child list. An unmarked child is released as a
    // root instead of being freed with the tree.
    for (Transform* child : std::vector<Transform*>(go->transform().children()))
      if (!child->gameObject().IsMarkedDestroyed())
        child->SetParent(nullptr, false);  // created by a hook
    go->transform().SetParent(nullptr, false);
    go->components_.clear();
    // Only a flag: the object stays in objects_ until ProcessDestroys sweeps it.
    go->dead_ = true;
  }
}

// Leaves a null gap instead of erasing, which would shift the slots under a running ForEachActive
// pass.
void World::LeaveActive(Component& c) {
  // Each component knows its slot, so disabling many at once stays linear.
  if (c.activeIndex_ < active_.size() && active_[c.activeIndex_] == &c)
    active_[c.activeIndex_] = nullptr;
  c.activeIndex_ = Component::kNotActive;
}

void World::Compact() {
  std::erase(active_, static_cast<Component*>(nullptr));
  // Slots must be renumbered or LeaveActive would miss them: [A, null, C] becomes [A, C] and C's
  // index goes from 2 to 1.
  for (size_t i = 0; i < active_.size(); ++i) active_[i]->activeIndex_ = i;
}

void World::AddSystem(std::type_index type, std::unique_ptr<WorldSystem> system) {
  WorldSystem* raw = system.get();
  systemsByType_[type] = raw;
  // upper_bound places a system after those of equal order, so ties run in order of creation: a
  // new 0 among orders 0 and 10 lands between them.
  auto at = std::upper_bound(systems_.begin(), systems_.end(), raw->order(),
                             [](int order, const auto& s) { return order < s->order(); });
  systems_.insert(at, std::move(system));
}

}  // namespace engine

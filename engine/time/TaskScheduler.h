// Runs the timed tasks and delayed calls of a World. Tasks resume after every
// Update of a frame (end-of-frame waits after LateUpdate), never in the frame
// in which they suspended; they are resumed from this loop, not from each
// other, so long chains never nest.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <queue>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/WorldSystem.h"
#include "engine/time/Task.h"

namespace engine {

class Component;

class TaskScheduler : public WorldSystem {
 public:
  explicit TaskScheduler(World& world) : world_(world) {}
  ~TaskScheduler() override;

  int order() const override { return 100; }  // after tweens

  // Runs the first segment now; returns 0 when the task already ended.
  uint64_t Start(Task task, Component* owner);
  void Stop(uint64_t id);
  // Stops the owner's tasks (and, when asked, its delayed calls).
  void StopOwner(const Component& owner, bool includeDelayedCalls);
  bool IsRunning(uint64_t id) const;
  size_t runningCount() const { return live_.size(); }

  void Invoke(Component& owner, const std::string& name, std::function<void()> call, float delay,
              float rate);
  void CancelInvoke(const Component& owner, const std::string* name);
  bool IsInvoking(const Component& owner, const std::string& name) const;

  void OnAfterUpdate(World& world) override;
  void OnEndOfFrame(World& world) override;
  // A disabled component's tasks end; a destroyed one's delayed calls as well.
  void OnComponentStopped(const Component& owner, bool destroying) override {
    StopOwner(owner, destroying);
  }

 private:
  friend struct TaskChildAwaiter;

  struct Entry {
    uint64_t id = 0;
    Task::Handle handle;
    Handle<Component> owner;
    const Component* ownerKey = nullptr;
    uint64_t parent = 0;
    int64_t suspendedFrame = 0;
    bool stopped = false;
    bool running = false;
  };
  struct Timed {
    double deadline;
    uint64_t id;
    bool operator>(const Timed& o) const {
      return deadline != o.deadline ? deadline > o.deadline : id > o.id;
    }
  };
  using TimedQueue = std::priority_queue<Timed, std::vector<Timed>, std::greater<Timed>>;
  struct DelayedCall {
    Handle<Component> owner;
    std::string name;
    std::function<void()> call;
    double at = 0.0;
    float rate = 0.0f;
    bool cancelled = false;
  };

  uint64_t StartChild(Task task, uint64_t parent);
  uint64_t Launch(Task task, const Component* owner, uint64_t parent);
  Entry* Find(uint64_t id) const;
  // Resumes one entry; returns false once it has ended.
  bool Resume(Entry& e);
  // Files the entry under what it now waits for.
  void Arm(Entry& e);
  bool Polled(const Entry& e) const;
  void Finish(Entry& e);
  void ResumeDue(TimedQueue& queue, double now);
  void RunPolled();
  void RunDelayedCalls();
  void Sweep();

  World& world_;
  uint64_t nextId_ = 1;
  // Waiting tasks are filed by what they wait for, so a frame touches only
  // those whose time has come (timed waits) or that must be asked (the rest).
  std::unordered_map<uint64_t, std::unique_ptr<Entry>> live_;
  std::unordered_map<const Component*, std::vector<uint64_t>> byOwner_;
  std::vector<std::unique_ptr<Entry>> finished_;
  TimedQueue scaled_;
  TimedQueue real_;
  std::vector<uint64_t> polled_;
  std::vector<uint64_t> endOfFrame_;
  std::vector<DelayedCall> calls_;
};

}  // namespace engine

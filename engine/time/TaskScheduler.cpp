#include "engine/time/TaskScheduler.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

void Task::promise_type::unhandled_exception() {
  // A failing task ends; the game goes on.
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error("timed task ended by an exception: ", e.what());
  } catch (...) {
    Log::Error("timed task ended by an unknown exception");
  }
}

bool TaskChildAwaiter::await_suspend(Task::Handle parent) {
  Task::promise_type& p = parent.promise();
  uint64_t childId = p.scheduler->StartChild(std::move(child), p.id);
  if (childId == 0) return false;  // the child already ended: go straight on
  p.wait = TaskWait{TaskWait::Kind::Child, 0.0, {}, childId};
  return true;
}

TaskScheduler::~TaskScheduler() {
  for (auto& e : entries_)
    if (e->handle) e->handle.destroy();
}

uint64_t TaskScheduler::Start(Task task, Component* owner) {
  if (!task.handle) return 0;
  if (owner && !owner->isActiveAndEnabled()) {
    Log::Warn("a timed task could not start: '", owner->gameObject().name(), "' is inactive or disabled");
    return 0;
  }
  return Launch(std::move(task), Handle<Component>(owner), owner != nullptr, 0);
}

uint64_t TaskScheduler::StartChild(Task task, uint64_t parent) {
  auto it = byId_.find(parent);
  if (it == byId_.end()) return 0;
  return Launch(std::move(task), it->second->owner, it->second->hasOwner, parent);
}

uint64_t TaskScheduler::Launch(Task task, Handle<Component> owner, bool hasOwner, uint64_t parent) {
  auto entry = std::make_unique<Entry>();
  Entry& e = *entry;
  e.id = nextId_++;
  e.handle = task.Release();
  e.owner = owner;
  e.hasOwner = hasOwner;
  e.parent = parent;
  e.handle.promise().scheduler = this;
  e.handle.promise().id = e.id;
  byId_[e.id] = &e;
  entries_.push_back(std::move(entry));
  return Resume(e) ? e.id : 0;
}

bool TaskScheduler::Resume(Entry& e) {
  e.handle.promise().wait = TaskWait{};
  e.running = true;
  e.handle.resume();
  e.running = false;
  if (e.stopped || e.handle.done()) {
    Finish(e);
    return false;
  }
  Arm(e);
  return true;
}

void TaskScheduler::Arm(Entry& e) {
  const TaskWait& w = e.handle.promise().wait;
  e.suspendedFrame = world_.time().frameCount();
  if (w.kind == TaskWait::Kind::ScaledTime) e.deadline = world_.time().time() + w.seconds;
  if (w.kind == TaskWait::Kind::RealTime) e.deadline = world_.time().unscaledTime() + w.seconds;
}

bool TaskScheduler::Ready(const Entry& e, bool endOfFrame) const {
  if (e.running || e.stopped) return false;
  const TaskWait& w = e.handle.promise().wait;
  if (endOfFrame) return w.kind == TaskWait::Kind::EndOfFrame;
  if (w.kind == TaskWait::Kind::EndOfFrame) return false;
  if (e.suspendedFrame == world_.time().frameCount()) return false;
  switch (w.kind) {
    case TaskWait::Kind::None:
    case TaskWait::Kind::NextFrame: return true;
    case TaskWait::Kind::ScaledTime: return world_.time().time() >= e.deadline;
    case TaskWait::Kind::RealTime: return world_.time().unscaledTime() >= e.deadline;
    case TaskWait::Kind::Condition: return !w.condition || w.condition();
    case TaskWait::Kind::Child: return byId_.find(w.child) == byId_.end();
    case TaskWait::Kind::EndOfFrame: return false;
  }
  return false;
}

void TaskScheduler::Finish(Entry& e) {
  e.stopped = true;
  byId_.erase(e.id);
}

void TaskScheduler::Stop(uint64_t id) {
  auto it = byId_.find(id);
  if (it == byId_.end()) return;
  Entry& e = *it->second;
  Finish(e);
  // A task waiting on a child takes the child down with it.
  for (auto& other : entries_)
    if (!other->stopped && other->parent == id) Stop(other->id);
}

void TaskScheduler::StopOwner(const Component& owner, bool includeDelayedCalls) {
  for (auto& e : entries_)
    if (!e->stopped && e->hasOwner && e->owner.get() == &owner) Finish(*e);
  if (includeDelayedCalls) CancelInvoke(owner, nullptr);
}

bool TaskScheduler::IsRunning(uint64_t id) const { return byId_.count(id) != 0; }

void TaskScheduler::RunPass(bool endOfFrame) {
  size_t count = entries_.size();  // tasks started during the pass wait for the next one
  for (size_t i = 0; i < count; ++i) {
    Entry& e = *entries_[i];
    if (e.stopped) continue;
    if (e.hasOwner && !e.owner) {
      Finish(e);  // owner destroyed without telling us
      continue;
    }
    if (Ready(e, endOfFrame)) Resume(e);
  }
  Sweep();
}

void TaskScheduler::Sweep() {
  std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) {
    if (!e->stopped || e->running) return false;
    if (e->handle) e->handle.destroy();
    return true;
  });
}

void TaskScheduler::OnAfterUpdate(World&) {
  RunDelayedCalls();
  RunPass(false);
}

void TaskScheduler::OnEndOfFrame(World&) { RunPass(true); }

// --- delayed calls ---------------------------------------------------------

void TaskScheduler::Invoke(Component& owner, const std::string& name, std::function<void()> call, float delay,
                           float rate) {
  calls_.push_back(DelayedCall{Handle<Component>(&owner), name, std::move(call),
                               world_.time().time() + std::max(0.0f, delay), std::max(0.0f, rate), false});
}

void TaskScheduler::CancelInvoke(const Component& owner, const std::string* name) {
  for (auto& c : calls_)
    if (c.owner.get() == &owner && (!name || c.name == *name)) c.cancelled = true;
}

bool TaskScheduler::IsInvoking(const Component& owner, const std::string& name) const {
  for (auto& c : calls_)
    if (!c.cancelled && c.owner.get() == &owner && c.name == name) return true;
  return false;
}

void TaskScheduler::RunDelayedCalls() {
  double now = world_.time().time();
  size_t count = calls_.size();
  for (size_t i = 0; i < count; ++i) {
    if (calls_[i].cancelled || !calls_[i].owner) {
      calls_[i].cancelled = true;
      continue;
    }
    if (now < calls_[i].at) continue;
    if (calls_[i].rate > 0.0f)
      calls_[i].at = std::max(calls_[i].at + calls_[i].rate, now);  // at most once a frame
    else
      calls_[i].cancelled = true;
    auto call = calls_[i].call;  // the call may add more delayed calls and move the vector
    call();
  }
  std::erase_if(calls_, [](const DelayedCall& c) { return c.cancelled; });
}

}  // namespace engine

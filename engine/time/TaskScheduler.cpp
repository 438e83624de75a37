/*
 * Drives coroutine tasks and delayed calls from two points of the frame, after Update and at its
 * end. Launch files a task in live_ and runs its first segment; whenever a segment suspends, Arm
 * puts the task's id into the queue or list that matches its wait, and the frame hooks resume it
 * from there. Ending a task moves its entry to finished_, and Sweep frees the coroutine later, so
 * a task can be stopped from inside its own code. Ids left behind in the queues are harmless,
 * because Find no longer knows them.
 */
#include "engine/time/TaskScheduler.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

void Task::promise_type::unhandled_exception() {
  // A failing task ends; the game goes on.
  try {
    // Rethrowing inside the handler recovers the exception's type. Returning normally then takes
    // the coroutine to its final suspend, where Resume sees it as done.
    throw;
  } catch (const std::exception& e) {
    Log::Error("timed task ended by an exception: ", e.what());
  } catch (...) {
    Log::Error("timed task ended by an unknown exception");
  }
}

bool TaskChildAwaiter::await_suspend(Task::Handle parent) {
  Task::promise_type& p = parent.promise();
  // The child's first segment runs right here, nested in the parent's. If it is still waiting
  // afterwards, the parent suspends and is polled until the child's id leaves live_.
  uint64_t childId = p.scheduler->StartChild(std::move(child), p.id);
  if (childId == 0) return false;  // the child already ended: go straight on
  p.wait = TaskWait{TaskWait::Kind::Child, 0.0, {}, childId};
  return true;
}

TaskScheduler::~TaskScheduler() {
  // Launch took the handles out of their Task objects, so the frames must be destroyed by hand.
  for (auto& [id, e] : live_)
    if (e->handle) e->handle.destroy();
  for (auto& e : finished_)
    if (e->handle) e->handle.destroy();
}

uint64_t TaskScheduler::Start(Task task, Component* owner) {
  if (!task.handle) return 0;
  if (owner && !owner->isActiveAndEnabled()) {
    Log::Warn("a timed task could not start: '", owner->gameObject().name(),
              "' is inactive or disabled");
    return 0;
  }
  return Launch(std::move(task), owner, 0);
}

uint64_t TaskScheduler::StartChild(Task task, uint64_t parent) {
  Entry* p = Find(parent);
  if (!p) return 0;
  // The child inherits the parent's owner, so StopOwner ends both.
  return Launch(std::move(task), p->ownerKey, parent);
}

uint64_t TaskScheduler::Launch(Task task, const Component* owner, uint64_t parent) {
  auto entry = std::make_unique<Entry>();
  Entry& e = *entry;
  e.id = nextId_++;
  e.handle = task.Release();
  e.owner = Handle<Component>(owner);
  e.ownerKey = owner;
  e.parent = parent;
  e.handle.promise().scheduler = this;
  e.handle.promise().id = e.id;
  // Filed before the first segment runs, so that code in it can already find, stop or await
  // through this id. The entry is held by pointer, so e stays valid if the map rehashes.
  live_[e.id] = std::move(entry);
  if (owner) byOwner_[owner].push_back(e.id);
  return Resume(e) ? e.id : 0;
}

TaskScheduler::Entry* TaskScheduler::Find(uint64_t id) const {
  auto it = live_.find(id);
  return it == live_.end() ? nullptr : it->second.get();
}

bool TaskScheduler::Resume(Entry& e) {
  // Clears the previous wait, so that Arm cannot act on an old one.
  e.handle.promise().wait = TaskWait{};
  e.running = true;
  e.handle.resume();
  e.running = false;
  // stopped is set when the segment stopped its own task; Finish has then already run and must not
  // be repeated.
  if (e.stopped || e.handle.done()) {
    if (!e.stopped) Finish(e);
    return false;
  }
  Arm(e);
  return true;
}

void TaskScheduler::Arm(Entry& e) {
  const TaskWait& w = e.handle.promise().wait;
  // The frame number keeps the task from being resumed again in the same update. Deadlines count
  // from now: a wait of 0.5 begun at time 10 falls due at 10.5.
  e.suspendedFrame = world_.time().frameCount();
  switch (w.kind) {
    case TaskWait::Kind::ScaledTime:
      scaled_.push({world_.time().time() + w.seconds, e.id});
      break;
    case TaskWait::Kind::RealTime:
      real_.push({world_.time().unscaledTime() + w.seconds, e.id});
      break;
    case TaskWait::Kind::EndOfFrame:
      endOfFrame_.push_back(e.id);
      break;
    default:
      polled_.push_back(e.id);
      break;
  }
}

bool TaskScheduler::Polled(const Entry& e) const {
  if (e.suspendedFrame == world_.time().frameCount()) return false;
  const TaskWait& w = e.handle.promise().wait;
  switch (w.kind) {
    case TaskWait::Kind::Condition:
      // An empty condition counts as met, so such a task does not wait forever.
      return !w.condition || w.condition();
    case TaskWait::Kind::Child:
      return live_.count(w.child) == 0;
    default:
      return true;  // next frame
  }
}

void TaskScheduler::Finish(Entry& e) {
  e.stopped = true;
  if (e.ownerKey) {
    auto it = byOwner_.find(e.ownerKey);
    if (it != byOwner_.end()) {
      std::erase(it->second, e.id);
      if (it->second.empty()) byOwner_.erase(it);
    }
  }
  auto it = live_.find(e.id);
  if (it != live_.end()) {
    finished_.push_back(std::move(it->second));  // keeps a running frame alive until it suspends
    live_.erase(it);
  }
}

void TaskScheduler::Stop(uint64_t id) {
  Entry* e = Find(id);
  if (!e) return;
  // Finished before its children, whose ids are collected first because each Stop erases from
  // live_ and would upset the loop.
  Finish(*e);
  // A task waiting on a child takes the child down with it.
  std::vector<uint64_t> children;
  for (auto& [childId, child] : live_)
    if (child->parent == id) children.push_back(childId);
  for (uint64_t child : children) Stop(child);
}

void TaskScheduler::StopOwner(const Component& owner, bool includeDelayedCalls) {
  auto it = byOwner_.find(&owner);
  if (it != byOwner_.end()) {
    // A copy, since Finish removes ids from this list and erases it once it is empty.
    std::vector<uint64_t> ids = it->second;
    for (uint64_t id : ids)
      if (Entry* e = Find(id)) Finish(*e);
  }
  if (includeDelayedCalls) CancelInvoke(owner, nullptr);
}

bool TaskScheduler::IsRunning(uint64_t id) const { return live_.count(id) != 0; }

void TaskScheduler::ResumeDue(TimedQueue& queue, double now) {
  int64_t frame = world_.time().frameCount();
  std::vector<Timed> notYet;  // suspended this very frame: they wait for the next one
  while (!queue.empty() && queue.top().deadline <= now) {
    Timed t = queue.top();
    queue.pop();
    Entry* e = Find(t.id);
    if (!e || e->running) continue;
    if (e->suspendedFrame == frame) {
      // Pushing it back at once would put it on top again and the loop would not end.
      // WaitForSeconds(0) in a loop gets here.
      notYet.push_back(t);
      continue;
    }
    Resume(*e);
  }
  for (const Timed& t : notYet) queue.push(t);
}

void TaskScheduler::RunPolled() {
  // Tasks that wait again during the loop go into the emptied polled_, so they are not visited
  // twice.
  std::vector<uint64_t> ids = std::move(polled_);
  polled_.clear();
  for (uint64_t id : ids) {
    Entry* e = Find(id);
    if (!e) continue;
    if (!e->running && Polled(*e))
      Resume(*e);
    else
      polled_.push_back(id);
  }
}

void TaskScheduler::Sweep() {
  std::erase_if(finished_, [](const std::unique_ptr<Entry>& e) {
    if (e->running) return false;
    if (e->handle) e->handle.destroy();
    return true;
  });
}

void TaskScheduler::OnAfterUpdate(World&) {
  RunDelayedCalls();
  ResumeDue(scaled_, world_.time().time());
  ResumeDue(real_, world_.time().unscaledTime());
  // Polled last, so a parent can go on in the same frame in which its child ended from a timed
  // wait.
  RunPolled();
  Sweep();
}

void TaskScheduler::OnEndOfFrame(World&) {
  // There is no suspendedFrame check here: a wait begun during Update ends this frame, while one
  // begun in this loop lands in the new list for the next.
  std::vector<uint64_t> ids = std::move(endOfFrame_);
  endOfFrame_.clear();
  for (uint64_t id : ids)
    if (Entry* e = Find(id); e && !e->running) Resume(*e);
  Sweep();
}

// --- delayed calls ---------------------------------------------------------

void TaskScheduler::Invoke(Component& owner, const std::string& name, std::function<void()> call,
                           float delay, float rate) {
  calls_.push_back(DelayedCall{Handle<Component>(&owner), name, std::move(call),
                               world_.time().time() + std::max(0.0f, delay), std::max(0.0f, rate),
                               false});
}

void TaskScheduler::CancelInvoke(const Component& owner, const std::string* name) {
  // Calls are flagged, not erased, because this may run from inside RunDelayedCalls, which walks
  // the vector by index.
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
  // The count is fixed up front, so calls added by a call wait for the next frame.
  size_t count = calls_.size();
  for (size_t i = 0; i < count; ++i) {
    if (calls_[i].cancelled || !calls_[i].owner) {
      calls_[i].cancelled = true;
      continue;
    }
    if (now < calls_[i].at) continue;
    // Due at 10 with rate 0.5, a call run at 10.1 is next due at 10.5. Run at 12, it is next due
    // at 12, so missed runs are dropped rather than made up.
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

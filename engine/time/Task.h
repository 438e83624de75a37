// A timed task: a coroutine owned by a component that suspends itself with
//   co_await WaitForSeconds(s);        scaled game time
//   co_await WaitForSecondsRealtime(s);
//   co_await NextFrame();
//   co_await EndOfFrame();
//   co_await WaitUntil([&] { return ...; });
//   co_await OtherTask();              runs it to its end first
// Its first segment runs as soon as it is started. The TaskScheduler resumes it.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "engine/time/Coroutine.h"

namespace engine {

class TaskScheduler;

struct TaskWait {
  enum class Kind { None, NextFrame, EndOfFrame, ScaledTime, RealTime, Condition, Child };
  Kind kind = Kind::None;
  double seconds = 0.0;  // for the time kinds; turned into a deadline by the scheduler
  std::function<bool()> condition;
  uint64_t child = 0;
};

struct TaskChildAwaiter;

struct Task {
  struct promise_type;
  using Handle = coro::coroutine_handle<promise_type>;

  struct promise_type {
    TaskWait wait;
    TaskScheduler* scheduler = nullptr;
    uint64_t id = 0;

    Task get_return_object() { return Task(Handle::from_promise(*this)); }
    // Started suspended: the scheduler runs the first segment at once.
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    template <class Awaitable>
    Awaitable&& await_transform(Awaitable&& a) {
      return std::forward<Awaitable>(a);
    }
    TaskChildAwaiter await_transform(Task child);
  };

  Task() = default;
  explicit Task(Handle h) : handle(h) {}
  Task(Task&& other) noexcept : handle(std::exchange(other.handle, {})) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      if (handle) handle.destroy();
      handle = std::exchange(other.handle, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() {
    if (handle) handle.destroy();
  }

  Handle Release() { return std::exchange(handle, {}); }

  Handle handle;
};

// Awaiting another task starts it and resumes when it has ended.
struct TaskChildAwaiter {
  Task child;
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Task::Handle parent);
  void await_resume() const noexcept {}
};

inline TaskChildAwaiter Task::promise_type::await_transform(Task child) {
  return TaskChildAwaiter{std::move(child)};
}

namespace detail {
struct SetWait {
  TaskWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) { h.promise().wait = std::move(wait); }
  void await_resume() const noexcept {}
};
}  // namespace detail

inline detail::SetWait WaitForSeconds(double seconds) {
  return {TaskWait{TaskWait::Kind::ScaledTime, seconds, {}, 0}};
}
inline detail::SetWait WaitForSecondsRealtime(double seconds) {
  return {TaskWait{TaskWait::Kind::RealTime, seconds, {}, 0}};
}
inline detail::SetWait NextFrame() { return {TaskWait{TaskWait::Kind::NextFrame, 0.0, {}, 0}}; }
inline detail::SetWait EndOfFrame() { return {TaskWait{TaskWait::Kind::EndOfFrame, 0.0, {}, 0}}; }
inline detail::SetWait WaitUntil(std::function<bool()> condition) {
  return {TaskWait{TaskWait::Kind::Condition, 0.0, std::move(condition), 0}};
}
inline detail::SetWait WaitWhile(std::function<bool()> condition) {
  return WaitUntil([c = std::move(condition)] { return !c(); });
}

}  // namespace engine

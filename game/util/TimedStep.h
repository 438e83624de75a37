// The stepping rule shared by the interpolating timed tasks: an optional start
// action, an optional delay in scaled time, then one step per frame with
// progress frameTime / duration, and an end action one frame after the final
// value. Each task of TolvaUtils fills in the parts it needs.
#pragma once

#include <functional>
#include <type_traits>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/time/Task.h"

namespace engine {
class World;
}

namespace game {

struct TimedStep {
  std::function<bool()> alive;       // false once the target is gone: the task ends quietly
  std::function<void()> atStart;     // on the first run, before any delay
  float delay = 0.0f;                // scaled seconds; none when <= 0
  std::function<void()> afterDelay;  // once the delay has run out (at once without one)
  float duration = 0.0f;
  std::function<void(float)> apply;  // progress, already clamped to [0, 1]
  std::function<void()> onEnd;       // one frame after the final value
};

// Progress after one more frame; a duration of 0 (or less) lands at once,
// which also keeps a paused game (frame time 0) from dividing 0 by 0.
float AdvanceProgress(float progress, float frameTime, float duration);

// `world` outlives the task: its scheduler owns the coroutine.
engine::Task RunTimedStep(engine::World* world, TimedStep step);

// Alive and not marked for destruction; for a component, its object too, since
// destroying an object marks only the object until the end of the frame.
template <class T>
bool IsAlive(const engine::Handle<T>& handle) {
  const T* target = handle.get();
  if (!target || target->IsMarkedDestroyed()) return false;
  if constexpr (std::is_base_of_v<engine::Component, T>)
    return !target->gameObject().IsMarkedDestroyed();
  return true;
}

template <class T>
std::function<bool()> AliveCheck(engine::Handle<T> handle) {
  return [handle] { return IsAlive(handle); };
}

}  // namespace game

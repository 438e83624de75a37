// Component's timed tasks and delayed calls, kept beside the scheduler they
// hand over to: the scene comes below the timing systems, which drive it.
#include "engine/scene/Component.h"
#include "engine/scene/World.h"
#include "engine/time/TaskScheduler.h"

namespace engine {

// The component passes itself as owner, so the scheduler refuses the task while the component is
// inactive or disabled. The result is 0 then, and also when the task ends within its first
// segment.
uint64_t Component::StartTask(Task task) {
  return world().system<TaskScheduler>().Start(std::move(task), this);
}

void Component::StopTask(uint64_t id) {
  // Without a scheduler there is nothing to stop, so null is skipped.
  if (auto* tasks = world().findSystem<TaskScheduler>()) tasks->Stop(id);
}

void Component::StopAllTasks() {
  // False leaves the component's delayed calls pending.
  if (auto* tasks = world().findSystem<TaskScheduler>()) tasks->StopOwner(*this, false);
}

void Component::Invoke(const std::string& name, std::function<void()> call, float delay) {
  world().system<TaskScheduler>().Invoke(*this, name, std::move(call), delay, 0.0f);
}

void Component::InvokeRepeating(const std::string& name, std::function<void()> call, float delay,
                                float rate) {
  // A rate of zero or less runs the call once, since the scheduler clamps it to 0.
  world().system<TaskScheduler>().Invoke(*this, name, std::move(call), delay, rate);
}

void Component::CancelInvoke(const std::string& name) {
  if (auto* tasks = world().findSystem<TaskScheduler>()) tasks->CancelInvoke(*this, &name);
}

void Component::CancelInvoke() {
  // A null name matches every delayed call of this component.
  if (auto* tasks = world().findSystem<TaskScheduler>()) tasks->CancelInvoke(*this, nullptr);
}

bool Component::IsInvoking(const std::string& name) const {
  auto* tasks = world().findSystem<TaskScheduler>();
  return tasks && tasks->IsInvoking(*this, name);
}

}  // namespace engine

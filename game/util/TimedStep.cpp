// The shared stepping loop of the interpolating timed tasks.
#include "game/util/TimedStep.h"

#include <algorithm>

#include "engine/scene/World.h"

namespace game {

float AdvanceProgress(float progress, float frameTime, float duration) {
  if (!(duration > 0.0f)) return 1.0f;
  // Not clamped here: 0.9 plus a 0.1 s frame over 0.5 s gives 1.1, which the loop cuts to 1 for
  // apply.
  return progress + frameTime / duration;
}

engine::Task RunTimedStep(engine::World* world, TimedStep step) {
  // alive and apply are called untested, so a step must set both; the other actions may stay
  // empty.
  if (!step.alive()) co_return;
  if (step.atStart) step.atStart();
  if (step.delay > 0.0f) {
    co_await engine::WaitForSeconds(step.delay);
    if (!step.alive()) co_return;
  }
  if (step.afterDelay) step.afterDelay();
  float elapsedTime = 0.0f;
  while (true) {
    // The target may have gone during the wait.
    if (!step.alive()) co_return;
    if (!(elapsedTime < 1.0f)) {
      if (step.onEnd) step.onEnd();
      co_return;
    }
    elapsedTime = AdvanceProgress(elapsedTime, world->time().deltaTime(), step.duration);
    step.apply(std::min(elapsedTime, 1.0f));
    co_await engine::NextFrame();
  }
}

}  // namespace game

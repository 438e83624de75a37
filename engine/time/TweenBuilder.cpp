// Options of a tween, looked up by id each time so a builder never dangles.
#include "engine/time/TweenBuilder.h"

#include <algorithm>

#include "engine/time/TweenManager.h"

namespace engine {

// Each option writes straight into the TweenState found for this id, so a running tween picks it
// up at its next step. A state pointer must not be kept between calls, because the manager's
// vectors move their elements when they grow or are swept.
TweenState* TweenBuilder::state() const { return manager_ ? manager_->Find(id_) : nullptr; }

TweenBuilder& TweenBuilder::ease(Ease ease) {
  if (TweenState* s = state()) s->ease = ease;
  return *this;
}

TweenBuilder& TweenBuilder::delay(float seconds) {
  if (TweenState* s = state(); s && !s->started) s->delayLeft = std::max(0.0f, seconds);
  return *this;
}

TweenBuilder& TweenBuilder::loops(int count, LoopType type) {
  if (TweenState* s = state()) {
    // Any negative count becomes -1 (endless) and 0 becomes 1, so a finite tween has at least one
    // leg.
    s->loops = count < 0 ? -1 : std::max(1, count);
    s->loopType = type;
  }
  return *this;
}

TweenBuilder& TweenBuilder::onComplete(std::function<void()> fn) {
  if (TweenState* s = state()) s->onComplete = std::move(fn);
  return *this;
}

TweenBuilder& TweenBuilder::onUpdate(std::function<void(float)> fn) {
  if (TweenState* s = state()) s->onUpdate = std::move(fn);
  return *this;
}

TweenBuilder& TweenBuilder::useRealTime(bool real) {
  if (TweenState* s = state()) s->useRealTime = real;
  return *this;
}

}  // namespace engine
